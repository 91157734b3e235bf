#!/usr/bin/env bash
# Lints every QML file of the module Quillora as the build laid it out (QMLLINT MODULE_DIR), with
# the type information of Quillora.App next to it. Fails on the warnings that point at real
# faults; the levels are set here, not left to a settings file, so that every build tree and CI
# machine checks the same things:
#   as errors: unqualified access (ids and properties reached without their owner, which
#   ComponentBehavior: Bound also refuses at run time), failed imports, unknown or mistyped
#   properties and types, required properties left unset, bad aliases and signal handlers,
#   deprecated API, `with`, inheritance cycles, ids on deferred properties;
#   shown only: unused imports and multi-line strings (style, not faults);
#   off: the compiler's notes on what it could not compile ahead of time (run-time bindings
#   still work), Qt Quick Controls' own implementation checks, and attached-object reuse hints.
set -euo pipefail
qmllint="$1"
modules="$2"
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$modules/Quillora" -name '*.qml' -print0 | sort -z)
if [ "${#files[@]}" -eq 0 ]; then echo "no QML files under $modules/Quillora" >&2; exit 1; fi
exec "$qmllint" --ignore-settings -I "$modules" \
  --unqualified warning --import warning --type warning --property warning --required warning \
  --alias warning --signal warning --deprecated warning --with warning --inheritance-cycle warning \
  --deferred-property-id warning \
  --unused-imports info --multiline-strings info \
  --compiler disable --controls-sanity disable --multiple-attached-objects disable \
  "${files[@]}"
