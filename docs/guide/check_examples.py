#!/usr/bin/python3
"""Presses the worked examples of the calculator guide on zentra-cli and
compares the display with what the guide shows.

An example is an element with class "ex": its <code class="keys"> holds the
keys in zentra-cli's token syntax, an optional data-setup attribute keys
that the text describes (a mode, say) pressed first, its <span class="lcd">
the number line and an optional <span class="top"> the top line. Each example
starts from a fresh calculator."""
import html.parser
import subprocess
import sys


class Examples(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.examples = []
        self.current = None
        self.field = None
        self.depth = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        classes = (attrs.get("class") or "").split()
        if self.current is None and "ex" in classes:
            self.current = {"setup": attrs.get("data-setup", ""), "keys": "", "lcd": None, "top": None}
            self.depth = 0
        if self.current is None:
            return
        self.depth += 1
        for name in ("keys", "lcd", "top"):
            if name in classes:
                self.field = name
                self.current[name] = ""

    def handle_endtag(self, tag):
        if self.current is None:
            return
        self.field = None
        self.depth -= 1
        if self.depth == 0:
            self.examples.append(self.current)
            self.current = None

    def handle_data(self, data):
        if self.current is not None and self.field:
            self.current[self.field] += data


def main():
    guide, cli = sys.argv[1], sys.argv[2]
    parser = Examples()
    with open(guide, encoding="utf-8") as f:
        parser.feed(f.read())
    passed = failed = 0
    for ex in parser.examples:
        tokens = (ex["setup"] + " " + ex["keys"]).split()
        run = subprocess.run([cli] + tokens, capture_output=True, text=True)
        lines = run.stdout.split("\n")
        top, number = (lines + ["", ""])[:2]
        ok = run.returncode == 0 and (ex["lcd"] is None or number == ex["lcd"].strip())
        ok = ok and (ex["top"] is None or top == ex["top"].strip())
        if ok:
            passed += 1
        else:
            failed += 1
            print(f"FAILED: {' '.join(tokens)}: shows {top!r} / {number!r}, the guide says "
                  f"{ex['top']!r} / {ex['lcd']!r} {run.stderr.strip()}")
    print(f"guide examples: {passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
