#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pelmora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed programs, as a user gets them: installs the build into a temporary DESTDIR, checks
# the tree and its desktop files, makes it read-only, runs the installed pelmora-bank draw and
# Pelmora (offscreen, driven by the pilot module) with their own XDG folders, checks that the
# user's files appear there and nothing changes under the tree; then builds the Debian package
# with scripts/package and checks its contents and dependencies.
#   prova_installazione.sh BUILD_DIR SOURCE_DIR PILOT_MODULE
set -uo pipefail
build="$1" src="$2" pilota="$3"

tmp="$(mktemp -d)"
[ -n "${PROVA_TENERE:-}" ] || trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
radice="$tmp/radice"
errori=0
fallito() { echo "FAIL: $*"; errori=$((errori + 1)); }
atteso() { # atteso WHAT EXPECTED GOT
    [ "$2" = "$3" ] || fallito "$1: expected '$2', got '$3'"
}

# --- The installed tree ------------------------------------------------------------------------
DESTDIR="$radice" cmake --install "$build" --prefix /usr > "$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log"; echo "FAIL: cmake --install"; exit 1; }
id=example.pelmora.Pelmora
albero=(usr/bin/Pelmora usr/bin/TessaroQRV27 usr/bin/pelmora-bank usr/share/pelmora/qrv27.bin
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg" usr/share/man/man1/pelmora-bank.1.gz)
for lato in 16 22 24 32 48 64 128 256; do
    albero+=("usr/share/icons/hicolor/${lato}x${lato}/apps/$id.png")
done
for f in "${albero[@]}"; do
    [ -s "$radice/$f" ] || fallito "installed tree: $f missing or empty"
done
for p in Pelmora TessaroQRV27 pelmora-bank; do
    [ -x "$radice/usr/bin/$p" ] || fallito "$p is not executable"
done
for lato in 16 48 256; do
    misura="$(file -b "$radice/usr/share/icons/hicolor/${lato}x${lato}/apps/$id.png" | grep -o '[0-9]* x [0-9]*')"
    atteso "icon ${lato}x${lato}" "$lato x $lato" "$misura"
done

desktop="$radice/usr/share/applications/$id.desktop"
metainfo="$radice/usr/share/metainfo/$id.metainfo.xml"
out="$(desktop-file-validate "$desktop" 2>&1)" || fallito "desktop-file-validate: $out"
[ -z "$out" ] || fallito "desktop-file-validate: $out"
out="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || fallito "appstreamcli validate: $out"
# The whole tree: the entry the data names is there, with its icon.
out="$(appstreamcli validate-tree --no-net "$radice/usr" 2>&1)" || fallito "appstreamcli validate-tree: $out"
# The entry starts the installed program and names the installed icon; the AppStream data names
# the entry; its newest release is the version being packaged.
atteso "desktop Exec" "Exec=Pelmora" "$(grep '^Exec=' "$desktop")"
atteso "desktop Icon" "Icon=$id" "$(grep '^Icon=' "$desktop")"
atteso "metainfo launchable" "$id.desktop" "$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
versione="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
atteso "metainfo newest release" "$versione" "$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)"
for immagine in $(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's:<[^>]*>::g'); do
    [ -f "$src/docs/$(basename "$immagine")" ] || fallito "screenshot $immagine is not one of docs/"
done

# --- Running it: user files in the user's folder, nothing written under the tree ------------------
chmod -R a-w "$radice"
istantanea() { (cd "$radice" && find . -printf '%p %s %T@\n' | sort); }
prima="$(istantanea)"
xdg="$tmp/xdg"
ambiente=(env -i PATH=/usr/bin:/bin HOME="$tmp/casa" LANG=C.UTF-8 XDG_DATA_HOME="$xdg/dati"
    XDG_CONFIG_HOME="$xdg/config" XDG_CACHE_HOME="$xdg/cache" XDG_RUNTIME_DIR="$xdg/run"
    XDG_DATA_DIRS="$tmp/nessuno" QT_QPA_PLATFORM=offscreen)
mkdir -p "$tmp/casa" "$xdg/run" && chmod 700 "$xdg/run"
utente="$xdg/dati/Pelmora/Pelmora"
quesiti="$(grep -c '^QI:' "$radice/usr/share/pelmora/qrv27.bin")"

"${ambiente[@]}" "$radice/usr/bin/pelmora-bank" draw --topic 3 --number 5 --seed 7 > "$tmp/draw.txt" 2> "$tmp/draw.err" ||
    fallito "installed pelmora-bank draw: $(cat "$tmp/draw.err")"
atteso "draw: lines written" 6 "$(wc -l < "$tmp/draw.txt")"
atteso "draw: header" "pelmora QRV27 SaveFile" "$(head -n1 "$tmp/draw.txt" | tr -d '\r')"
atteso "draw: questions drawn" 5 "$(sed -n 4p "$tmp/draw.txt" | tr -d '\r' | tr ';' '\n' | grep -c .)"
atteso "statistics file after draw" "$((quesiti * 20))" "$(stat -c %s "$utente/qrv27.bin.rec" 2>/dev/null)"

"${ambiente[@]}" PELMORA_PILOTA=1 LD_PRELOAD="$pilota" timeout 180 "$radice/usr/bin/Pelmora" \
    > "$tmp/pelmora.log" 2>&1
esito=$?
[ "$esito" -eq 0 ] || fallito "installed Pelmora driven through a short test ended with $esito: $(tail -n 5 "$tmp/pelmora.log")"
# One settings line for the draw, one line for each of the two answers.
atteso "log lines" 3 "$(grep -c '^DOM:' "$utente/qrv27.log" 2>/dev/null)"
atteso "statistics file after the test" "$((quesiti * 20))" "$(stat -c %s "$utente/qrv27.bin.rec" 2>/dev/null)"
dopo="$(istantanea)"
[ "$prima" = "$dopo" ] || fallito "the installed tree changed: $(diff <(echo "$prima") <(echo "$dopo") | head -n 5)"
chmod -R u+w "$radice"

# --- The Debian package ----------------------------------------------------------------------------
if ! "$src/scripts/package" --build-dir "$build" --out "$tmp/pacchetto" > "$tmp/package.log" 2>&1; then
    tail -n 20 "$tmp/package.log"; fallito "scripts/package"
fi
deb="$tmp/pacchetto/pelmora_${versione}_amd64.deb"
grep -qF "$deb" "$tmp/package.log" || fallito "scripts/package does not say where it wrote $deb"
if [ -f "$deb" ]; then
    contenuto="$(dpkg-deb -c "$deb" | awk '{print $6}')"
    for f in "${albero[@]}"; do
        grep -qx "./$f" <<< "$contenuto" || fallito "package lacks /$f"
    done
    atteso "package name" pelmora "$(dpkg-deb -f "$deb" Package)"
    atteso "package version" "$versione" "$(dpkg-deb -f "$deb" Version)"
    atteso "package architecture" amd64 "$(dpkg-deb -f "$deb" Architecture)"
    # Debian's own checker finds neither an error nor a warning (an override would need its reason
    # in the package).
    lintian_out="$(lintian --fail-on error,warning --no-tag-display-limit "$deb" 2>&1)" ||
        fallito "lintian: $lintian_out"
    grep -E '^[EW]: ' <<< "$lintian_out" && fallito "lintian reports: $(grep -E '^[EW]: ' <<< "$lintian_out")"
    for f in usr/share/doc/pelmora/copyright usr/share/doc/pelmora/changelog.gz \
        usr/share/man/man1/Pelmora.1.gz usr/share/man/man1/TessaroQRV27.1.gz; do
        grep -qx "./$f" <<< "$contenuto" || fallito "package lacks /$f"
    done
    dipendenze="$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')"
    for d in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libquazip1-qt6-1 qt6-qpa-plugins \
        qt6-translations-l10n fonts-liberation2; do
        grep -qx "$d" <<< "$dipendenze" || fallito "package does not depend on $d: $(dpkg-deb -f "$deb" Depends)"
    done
    # The package's own (stripped) programs work from its unpacked tree, the bank found beside
    # them in its share/pelmora.
    dpkg-deb -x "$deb" "$tmp/spacchettato"
    "${ambiente[@]}" XDG_DATA_HOME="$xdg/dati-pacchetto" "$tmp/spacchettato/usr/bin/pelmora-bank" draw \
        --number 3 > "$tmp/draw-pacchetto.txt" 2>&1 || fallito "pelmora-bank of the package: $(cat "$tmp/draw-pacchetto.txt")"
    atteso "statistics file of the package's draw" "$((quesiti * 20))" \
        "$(stat -c %s "$xdg/dati-pacchetto/Pelmora/Pelmora/qrv27.bin.rec" 2>/dev/null)"
else
    fallito "no package at $deb"
fi

[ "$errori" -eq 0 ] && echo "install test: all checks passed"
exit $((errori > 0))
