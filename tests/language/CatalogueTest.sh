#!/usr/bin/env bash
# Gathers the texts of the sources into a copy of the Chinese catalogue and fails when
# lrelease finds one unfinished or untranslated: a text added without its translation, or
# a catalogue not gathered since a text changed.
set -euo pipefail
root=$1
export LUPDATE=$2
lrelease=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/translations/pellomar_zh_CN.ts" "$work/catalogue.ts"
"$root/scripts/update-translations" "$work/catalogue.ts"
report=$("$lrelease" "$work/catalogue.ts" -qm "$work/catalogue.qm" 2>&1)
echo "$report"
# A plural text whose form was left empty counts as finished for lrelease: look for it too.
if grep -q '<numerusform></numerusform>' "$work/catalogue.ts"; then
  echo "Plural texts with an empty translation:"
  grep -B3 '<numerusform></numerusform>' "$work/catalogue.ts" | grep '<source>' || true
  exit 1
fi
if grep -Eq '[1-9][0-9]* unfinished|Ignored [1-9]' <<<"$report"; then
  echo "Texts without a finished translation (run scripts/update-translations and translate):"
  grep -B1 -A1 'type="unfinished"' "$work/catalogue.ts" | grep '<source>' || true
  exit 1
fi
