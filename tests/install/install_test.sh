#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a user gets: the files in their
# places, the desktop entry, metadata and manual as Debian's tools see them, the installed program
# (its version, its drawings folder with the title drawing found beside it), and the Debian
# package's files and dependencies, and lintian's view of the package.
# Usage: install_test.sh BUILD_DIR VERSION PACKAGE_VERSION
set -euo pipefail
build="$1"
version="$2"
package_version="$3"
id=io.github.doodlux.Doodlux
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/usr"

expected=(bin/doodlux share/doodlux/DOODLUX.DAT "share/applications/$id.desktop"
  share/mime/packages/doodlux.xml share/thumbnailers/doodlux.thumbnailer
  "share/metainfo/$id.metainfo.xml" share/man/man1/doodlux.1.gz "share/icons/hicolor/scalable/apps/$id.svg"
  share/doc/doodlux/copyright share/doc/doodlux/changelog.Debian.gz share/lintian/overrides/doodlux)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
for file in "${expected[@]}"; do [ -f "$usr/$file" ] || fail "not installed: $file"; done
for size in 16 32 48 64 128 256; do
  found="$(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x$size/apps/$id.png" 2>&1)"
  [ "$found" = "${size}x$size" ] || fail "the ${size}px icon is $found"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt" >&2; fail "appstreamcli validate"; }
manual_warnings="$(zcat "$usr/share/man/man1/doodlux.1.gz" | groff -man -ww -z 2>&1)"
[ -z "$manual_warnings" ] || fail "groff: $manual_warnings"

# The drawing files' type, as a file manager finds it: in a copy of the installed tree's databases
# (built there as the packaging triggers build them), beside the system's own types.
xdg="$work/xdg"
mkdir -p "$xdg/applications" "$work/data-home" "$work/files"
cp -r "$usr/share/mime" "$xdg/mime"
cp "$usr/share/applications/$id.desktop" "$xdg/applications/"
update-mime-database "$xdg/mime" || fail "update-mime-database"
update-desktop-database "$xdg/applications" || fail "update-desktop-database"
filetype() {
  XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$work/data-home" XDG_DATA_DIRS="$xdg:/usr/share" \
    xdg-mime query filetype "$1" 2>/dev/null
}
for name in DOODLUX3.DWG DOODLUX.DAT x.doodlux DOODLUX-RECOVERED-20261225-103000.DWG; do
  cp "$usr/share/doodlux/DOODLUX.DAT" "$work/files/$name"
  [ "$(filetype "$work/files/$name")" = application/x-doodlux-drawing ] || fail "$name is $(filetype "$work/files/$name")"
done
# A table of numbers starts as a drawing's header does; a .dwg of the other format is that format's.
printf '1,2,3,4,5,6\n7,8,9,10,11,12\n' >"$work/files/table.csv"
printf 'AC1015\0\0\0\0\0\0\0\0\0\0' >"$work/files/plan.dwg"
for name in table.csv plan.dwg; do
  [ "$(filetype "$work/files/$name")" != application/x-doodlux-drawing ] || fail "$name is taken for a drawing"
done
grep -qx "application/x-doodlux-drawing=$id.desktop;" "$xdg/applications/mimeinfo.cache" ||
  fail "the desktop entry does not open drawings"
# The thumbnailer's command run as a file manager runs it, into an output without .png: the
# export's picture at that size. It needs nothing of the session (no home, as in a file manager's
# sandbox) and reaches for no window and no sound: given a display's name, it connects no socket
# (display, sound server, message bus) and opens no sound device.
exec_line="$(sed -n 's/^Exec=//p' "$usr/share/thumbnailers/doodlux.thumbnailer")"
for size in 128 256; do
  command="${exec_line//%i/$work/files/DOODLUX3.DWG}"
  command="${command//%o/$work/files/thumb-$size}"
  command="${command//%s/$size}"
  read -r -a words <<<"$command"
  env -i PATH="$usr/bin:/usr/bin:/bin" DISPLAY=:0 strace -f -qq -e trace=connect,openat -o "$work/thumbnailer.calls" \
    "${words[@]}" || fail "the thumbnailer at $size"
  ! grep -E 'connect\(|"/dev/snd' "$work/thumbnailer.calls" >&2 || fail "the thumbnailer at $size reached for a window or sound"
  "$usr/bin/doodlux" export "$work/files/DOODLUX3.DWG" "$work/files/export-$size.png" --width "$size"
  cmp -s "$work/files/thumb-$size" "$work/files/export-$size.png" || fail "the $size thumbnail is not the export"
  [ "$(identify -format '%w' "$work/files/thumb-$size" 2>&1)" = "$size" ] || fail "the $size thumbnail's size"
done

said="$("$usr/bin/doodlux" --version)"
[[ "$said" =~ ^doodlux\ $version\ \(SDL\ [0-9]+\.[0-9]+\.[0-9]+\)$ ]] || fail "--version says: $said"

# Started as from the menu, in a tree moved away from its prefix: the window makes ~/Doodlux with
# the title drawing found beside the installed program, and a headless run there replays it.
home="$work/home"
mkdir -p "$home" "$work/elsewhere"
# -noreset: the server would reset, refusing clients meanwhile, whenever its last one leaves.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
(cd "$work/elsewhere" && DISPLAY=":$(cat "$work/display")" HOME="$home" SDL_AUDIODRIVER=dummy \
  exec "$usr/bin/doodlux" >"$work/window.log" 2>&1) &
window=$!
for _ in $(seq 100); do
  [ -f "$home/Doodlux/DOODLUX.DAT" ] && break
  sleep 0.1
done
kill -TERM "$window" 2>/dev/null || true
wait "$window" || true
kill -TERM "$server" 2>/dev/null || true
wait "$server" || true
cmp -s "$home/Doodlux/DOODLUX.DAT" "$usr/share/doodlux/DOODLUX.DAT" ||
  { cat "$work/window.log" >&2; fail "the window did not give ~/Doodlux the installed title drawing"; }
: >"$work/nothing.script"
"$usr/bin/doodlux" --headless --script "$work/nothing.script" --dir "$home/Doodlux" --text "$work/title.txt" ||
  fail "the headless run in ~/Doodlux failed"
grep -q '< Press any <KEY> to continue >' "$work/title.txt" || fail "no title drawing replayed in ~/Doodlux"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the window wrote into its current folder"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
package="$work/package/doodlux_${package_version}_$(dpkg --print-architecture).deb"
if [ -f "$package" ]; then
  dpkg-deb -c "$package" | awk '{ print $6 }' | sed 's|^\./||' | grep -v '/$' | sort >"$work/packaged.txt"
  printf 'usr/%s\n' "${expected[@]}" | sort >"$work/expected.txt"
  diff "$work/expected.txt" "$work/packaged.txt" >&2 || fail "the package holds other files"
  depends="$(dpkg-deb -f "$package" Depends)"
  for library in libsdl2-2.0-0 libpng16-16 libasound2 libc6 libstdc++6; do
    [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
  done
  for name in Package Version Section Maintainer Description; do
    [ -n "$(dpkg-deb -f "$package" "$name")" ] || fail "the package has no $name"
  done
  [ "$(dpkg-deb -f "$package" Version)" = "$package_version" ] || fail "the package's version"
  # As Debian's archive checks a package: no error and no warning (notes may remain).
  TMPDIR="$work" lintian --fail-on error,warning --tag-display-limit 0 "$package" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt" >&2; fail "lintian"; }
  mkdir "$work/control"
  dpkg-deb -e "$package" "$work/control"
  for script in preinst postinst prerm postrm config triggers; do
    [ ! -e "$work/control/$script" ] || fail "the package has a $script"
  done
else
  fail "no package $package"
fi

[ "$failures" -eq 0 ]
