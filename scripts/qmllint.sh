#!/usr/bin/env bash
# Lints every QML file of the module Quillora as the build laid it out (QMLLINT MODULE_DIR), with
# the type information of Quillora.App next to it. Fails on the warnings that point at real
# faults; the levels are set here, not left to a settings file, so that every build tree and CI
# machine checks the same things:
#   as errors: unqualified access (ids and properties reached without their owner, which
#   ComponentBehavior: Bound also refuses at run time), failed imports, required properties left
#   unset, bad aliases, deprecated API, `with`, inheritance cycles;
#   handlers of unknown signals, unknown types and unknown properties (the C++ side names its
#   types with their namespace, `quillora::…`, in base classes and Q_PROPERTY types, or Qt 6.4's
#   type registrar records names this qmllint cannot find);
#   shown only: ids inside deferred `contentItem`s (our components size themselves from their
#   content on purpose), unused imports and multi-line strings (style, not faults);
#   off: the compiler's notes on what it could not compile ahead of time (run-time bindings
#   still work), Qt Quick Controls' own implementation checks, and attached-object reuse hints.
set -euo pipefail
qmllint="$1"
# The build's module folders say "prefer :/…" (the copies compiled into the program), which a
# linter on disk cannot follow: lint a copy without that line.
work="$(mktemp -d "${TMPDIR:-/tmp}/quillora-qmllint.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$2/Quillora" "$work/"
find "$work" -name qmldir -exec sed -i '/^prefer /d' {} +
modules="$work"
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$modules/Quillora" -name '*.qml' -print0 | sort -z)
if [ "${#files[@]}" -eq 0 ]; then echo "no QML files under $modules/Quillora" >&2; exit 1; fi
# Qt 6.4's own type files describe Qt.callLater as a value held in a property, which this qmllint
# then reports at every call: that one warning is shown but does not fail the lint.
qt_own_function='^Warning: .*: Property "callLater" is a QJSValue property\.'
# One file at a time: given many files at once, this qmllint loses the module's own types.
status=0
for file in "${files[@]}"; do
  if ! out="$("$qmllint" \
    --unqualified=warning --import=warning --required=warning --alias=warning \
    --deprecated=warning --with=warning --inheritance-cycle=warning \
    --signal=warning --type=warning --property=warning --deferred-property-id=info \
    --unused-imports=info --multiline-strings=info \
    --compiler=disable --controls-sanity=disable --multiple-attached-objects=disable \
    -I "$modules" "$file" 2>&1)"; then
    # A failure with no warning at all (a file it could not read or parse) fails too.
    if ! grep -q '^Warning: ' <<<"$out" || grep '^Warning: ' <<<"$out" | grep -qv "$qt_own_function"; then
      status=1
    fi
  fi
  if [ -n "$out" ]; then printf '%s\n' "$out"; fi
done
exit "$status"
