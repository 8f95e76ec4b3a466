/*
 * Answers QAccessible's queries about the display and the face through a factory that makes an
 * interface object for each of the two widgets. What the interfaces report is kept in tables keyed
 * by widget, which the setters at the end fill and the interfaces read when asked. The keys are
 * not widgets, so the face's interface makes one button object per key, and each button goes back
 * through its face to find its key. A press travels from the button's action to the click function
 * stored for that face.
 */
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <vector>

#include "face_view.h"
#include "shell/face_geometry.h"
#include "shell/key_labels.h"
#include "virtual_lcd.h"

namespace accessibility {
namespace {

// Set when the display's interface is first made and not cleared afterwards, so listening() stays
// true from then on.
bool anyoneAsked = false;
std::function<void(const QString&)> eventObserver;
// Keyed by address, so the entry is removed when the widget is destroyed; a later widget at the
// same address must not inherit it.
QHash<const QObject*, QString> displayValues;
QHash<const QObject*, FaceKeys> faceKeyTable;
int keysGeneration = 0;  // bumped whenever a face gets new keys

class DisplayInterface : public QAccessibleWidget {
public:
    explicit DisplayInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText, "Display") {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Display");
        if (t == QAccessible::Value || t == QAccessible::Description) return displayValues.value(object());
        return QAccessibleWidget::text(t);
    }
};

// A button holds only its face and an index, not the key itself. If the face is gone or now has
// fewer keys, key() gives null and the button reports itself invalid.
class KeyButton : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    KeyButton(FaceView* face, int index) : face_(face), index_(index) {}

    bool isValid() const override { return !face_.isNull() && key() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return face_ ? face_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(face_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = face_.isNull() || !face_->isVisible();
        return s;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override {
        const FaceKey* k = key();
        if (k == nullptr) return {};
        if (t == QAccessible::Name) return QString::fromStdString(keyFunctionName(k->code));
        if (t == QAccessible::Description) return QString::fromStdString(keyTooltip(*k));
        return {};
    }
    QRect rect() const override {
        const FaceKey* k = key();
        if (k == nullptr || face_.isNull()) return {};
        // The key's area is scaled to the face's current size and then moved to screen
        // coordinates, which is what QAccessible expects from rect().
        const FaceRect r = face_->scale().keyArea(*k->area);
        return QRect(face_->mapToGlobal(QPoint(r.left, r.top)), QSize(r.width, r.height));
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The result is a void pointer, so the cast to the action base must be made here; with two
        // base classes, the address of that part can differ from this.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        const FaceKey* k = key();
        if (name != pressAction() || k == nullptr) return;
        // The click function is looked up at the time of the press, so a button made earlier uses
        // the latest one. Nothing happens if none is set.
        const auto it = faceKeyTable.constFind(face_.data());
        if (it != faceKeyTable.constEnd() && it->click) it->click(k->code);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const FaceKey* key() const;

    QPointer<FaceView> face_;
    int index_;
};

// The face: its child widgets (the display), then one button per key.
class FaceInterface : public QAccessibleWidget {
public:
    explicit FaceInterface(FaceView* face) : QAccessibleWidget(face, QAccessible::Grouping, "Calculator") {}
    ~FaceInterface() override { clearButtons(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Calculator");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return QAccessibleWidget::childCount() + int(keys().size()); }
    // Indexes run through the child widgets first and then the keys: with one child widget, index
    // 0 is that widget and index 3 is key 2.
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        const int k = index - widgets;
        if (k < 0 || k >= int(keys().size())) return nullptr;
        refreshButtons();
        return QAccessible::accessibleInterface(buttons_[std::size_t(k)]);
    }
    // The inverse of child(): a button's position is offset by the number of child widgets, and
    // anything that is not a button is left to the base class.
    int indexOfChild(const QAccessibleInterface* child) const override {
        refreshButtons();
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (QAccessible::accessibleInterface(buttons_[i]) == child) return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c != nullptr && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }

    // The list is rebuilt only when the shared generation has moved on. It starts at -1 against 0,
    // so the first call always builds. A rebuild replaces the vector, so pointers to its elements
    // do not survive it.
    const std::vector<FaceKey>& keys() const {
        const auto it = faceKeyTable.constFind(object());
        const Skin* skin = it == faceKeyTable.constEnd() ? nullptr : it->skin;
        if (generation_ != keysGeneration) {
            keys_ = skin != nullptr ? faceKeys(*skin) : std::vector<FaceKey>{};
            generation_ = keysGeneration;
        }
        return keys_;
    }

private:
    void refreshButtons() const {
        const std::size_t n = keys().size();
        // Buttons find their keys by index, so a new key list of the same length can keep the
        // registered buttons; only a change in the count replaces them.
        if (buttons_.size() == n) return;
        clearButtons();
        for (std::size_t i = 0; i < n; ++i)
            buttons_.push_back(
                QAccessible::registerAccessibleInterface(new KeyButton(static_cast<FaceView*>(object()), int(i))));
    }
    void clearButtons() const {
        // QAccessible owns the registered buttons, so they are deleted through their ids and not
        // directly.
        for (QAccessible::Id id : buttons_) QAccessible::deleteAccessibleInterface(id);
        buttons_.clear();
    }

    mutable std::vector<QAccessible::Id> buttons_;
    mutable std::vector<FaceKey> keys_;
    mutable int generation_ = -1;
};

const FaceKey* KeyButton::key() const {
    if (face_.isNull()) return nullptr;
    // The cast relies on factory() answering for FaceView with a FaceInterface.
    auto* iface = static_cast<FaceInterface*>(QAccessible::queryAccessibleInterface(face_.data()));
    if (iface == nullptr) return nullptr;
    const std::vector<FaceKey>& keys = iface->keys();
    return index_ < int(keys.size()) ? &keys[std::size_t(index_)] : nullptr;
}

// Qt tries the class names of an object from the most derived upwards, so returning null lets it
// go on to the interface of a base class.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("CVirtualLCD") && object->isWidgetType()) {
        anyoneAsked = true;
        return new DisplayInterface(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("FaceView") && object->isWidgetType())
        return new FaceInterface(static_cast<FaceView*>(object));
    return nullptr;
}

}  // namespace

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

// The skin is kept as a pointer and read when the keys are next asked for, so it must still exist
// then.
void setFaceKeys(FaceView* face, FaceKeys keys) {
    // Connected only when the face has no entry yet, so repeated calls for one face do not pile up
    // connections.
    if (!faceKeyTable.contains(face))
        QObject::connect(face, &QObject::destroyed, [face] { faceKeyTable.remove(face); });
    faceKeyTable.insert(face, std::move(keys));
    // The counter is shared by all faces, so each rebuilds its list at its next query.
    ++keysGeneration;
}

bool listening() { return anyoneAsked || QAccessible::isActive(); }

void setDisplayValue(CVirtualLCD* lcd, const QString& value) {
    auto it = displayValues.find(lcd);
    if (it != displayValues.end() && *it == value) return;
    // A display's first value is always announced, even an empty one, since there is no earlier
    // entry to compare it with.
    if (it == displayValues.end()) {
        displayValues.insert(lcd, value);
        QObject::connect(lcd, &QObject::destroyed, [lcd] { displayValues.remove(lcd); });
    } else {
        *it = value;
    }
    // The table is updated before the event goes out, so a client that reads the display in
    // response gets the new value.
    QAccessibleValueChangeEvent event(lcd, value);
    QAccessible::updateAccessibility(&event);
    if (eventObserver) eventObserver(value);
}

// Replaces any earlier observer; an empty function turns the notices off.
void setEventObserver(std::function<void(const QString& value)> observer) { eventObserver = std::move(observer); }

QString displayValue(const CVirtualLCD* lcd) { return displayValues.value(lcd); }

}  // namespace accessibility
