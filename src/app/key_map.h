#pragma once
// The key map: drawn over the face while it is on, each key's PC keys from
// the skin's own bindings (the keys of its shifted function below them, in
// the shift colour). It takes no clicks: the keys under it still work.
#include <QWidget>
#include <vector>

#include "shell/face_geometry.h"
#include "shell/key_labels.h"

class KeyMapOverlay : public QWidget {
    Q_OBJECT
public:
    explicit KeyMapOverlay(QWidget* face);

    void setSkin(const Skin* skin);
    void setScale(FaceScale scale);
    // What the map shows on the key of code; empty when nothing.
    QString labelFor(int code) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Skin* skin_ = nullptr;
    FaceScale scale_;
    std::vector<FaceKey> keys_;
};
