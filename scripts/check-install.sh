#!/usr/bin/env bash
# Installs the build into a staging folder and checks it the way a
# distribution would: the installed tree, the desktop entry, the AppStream
# metainfo and the MIME type of project files, the programs' --help and
# --version without a display, the bash completion, that the installed
# programs write only into the user's data folder (and stop when there is
# none), and the Debian package: its contents, dependencies, hardening, and
# lintian with no error and no warning.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }
gui=false
grep -q '^LUMITAG_BUILD_GUI:BOOL=ON' "$build/CMakeCache.txt" && gui=true

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null
root="$stage/usr"
expected=(bin/lumitag-cli share/lumitag/Data lib/udev/rules.d/70-lumitag.rules
          share/lumitag/udev/71-lumitag-plugdev.rules
          share/applications/org.lumitag.Lumitag.desktop share/metainfo/org.lumitag.Lumitag.metainfo.xml
          share/mime/packages/org.lumitag.Lumitag.xml
          share/icons/hicolor/scalable/apps/org.lumitag.Lumitag.svg share/man/man1/lumitag-cli.1.gz
          share/doc/lumitag/copyright share/doc/lumitag/changelog.Debian.gz
          share/bash-completion/completions/lumitag-cli)
$gui && expected+=(bin/lumitag libexec/lumitag/imagedit share/man/man1/lumitag.1.gz share/man/man1/imagedit.1.gz)
for f in "${expected[@]}"; do
  [ -e "$root/$f" ] || fail "missing from the installed tree: $f"
done
for page in "$root"/share/man/man1/*; do
  [[ "$page" == *.gz ]] || fail "manual page not compressed: $page"
  gzip -t "$page" || fail "manual page not a gzip file: $page"
  # A page written for users, not a capture of the program's chatter.
  text="$(zcat "$page")"
  grep -q '^\.SH EXIT STATUS' <<< "$text" || fail "$(basename "$page") has no EXIT STATUS"
  ! grep -q 'QStandardPaths' <<< "$text" || fail "$(basename "$page") carries a Qt warning"
done

# Desktop entry, metainfo, MIME type: validated, and the MIME database of the
# staged tree built from our package file as the system's trigger would.
desktop-file-validate "$root/share/applications/org.lumitag.Lumitag.desktop"
appstreamcli validate --no-net "$root/share/metainfo/org.lumitag.Lumitag.metainfo.xml" > /dev/null
grep -q '^Exec=lumitag %f$' "$root/share/applications/org.lumitag.Lumitag.desktop" || fail "desktop entry opens no file"
update-mime-database "$root/share/mime" 2> /dev/null
[ -f "$root/share/mime/application/x-lumitag-project.xml" ] || fail "MIME type not in the staged database"
grep -q ':application/x-lumitag-project:\*\.led' "$root/share/mime/globs2" || fail "*.led not in the MIME globs"
grep -q 'application/x-lumitag-project' "$root/share/mime/magic" || fail "no magic for project files"

# --help and --version need no display, and no user folder either.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u HOME -u XDG_DATA_HOME "$@"; }
programs=(bin/lumitag-cli)
$gui && programs+=(bin/lumitag libexec/lumitag/imagedit)
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  headless "$root/$program" --help > "$work/help" || fail "$name --help failed without a display"
  grep -q "^Usage: $name" "$work/help" || fail "$name --help printed no usage"
  version="$(headless "$root/$program" --version)" || fail "$name --version failed"
  [[ "$version" =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$name --version printed \"$version\""
done

# The installed command line keeps the read-only tree untouched and writes
# into $XDG_DATA_HOME/lumitag only; without HOME and XDG_DATA_HOME it stops.
home="$work/home"
mkdir -p "$home/data"
before="$(cd "$stage" && find . -printf '%p %s %T@\n' | sort)"
run() { env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=offscreen "$root/bin/lumitag-cli" "$@"; }
run models > /dev/null
run text 1 "Installed" > /dev/null
run send --output "$home/frames.bin" --yes > /dev/null 2>&1
status=0
env -i PATH=/usr/bin:/bin "$root/bin/lumitag-cli" text 1 "Nowhere" > /dev/null 2> "$work/err" || status=$?
[ "$status" -eq 2 ] || fail "without HOME the installed command line exited $status"
grep -q 'neither HOME nor' "$work/err" || fail "without HOME the command line did not say why: $(cat "$work/err")"
run --bash-completion | cmp -s - "$root/share/bash-completion/completions/lumitag-cli" \
  || fail "the installed bash completion is not the program's own"
bash -n "$root/share/bash-completion/completions/lumitag-cli" || fail "the bash completion does not parse"
after="$(cd "$stage" && find . -printf '%p %s %T@\n' | sort)"
[ "$before" = "$after" ] || fail "the installed tree changed while the program ran"
[ -s "$home/frames.bin" ] || fail "no frames written"
[ -f "$home/data/lumitag/WorkData/0.led" ] || fail "no work file in \$XDG_DATA_HOME/lumitag"
stray="$(cd "$home" && find . -type f ! -path './data/lumitag/*' ! -name frames.bin)"
[ -z "$stray" ] || fail "written outside \$XDG_DATA_HOME/lumitag: $stray"

# The package: computed library dependencies, the files above, the udev
# reload after installing, hardened binaries, and a clean lintian report.
rm -f "$build"/lumitag_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
deb="$(ls "$build"/lumitag_*.deb | head -n1)"
[ -n "$deb" ] || fail "no package built"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libhidapi-hidraw0 libudev1 libqt6gui6 fonts-liberation2; do
  grep -q "$lib" <<< "$depends" || fail "package does not depend on $lib: $depends"
done
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/lumitag-cli ./usr/lib/udev/rules.d/70-lumitag.rules ./usr/share/applications/org.lumitag.Lumitag.desktop \
         ./usr/share/mime/packages/org.lumitag.Lumitag.xml ./usr/share/doc/lumitag/copyright \
         ./usr/share/doc/lumitag/changelog.Debian.gz ./usr/share/man/man1/lumitag-cli.1.gz \
         ./usr/share/bash-completion/completions/lumitag-cli; do
  grep -q " $f\$" <<< "$contents" || fail "package lacks $f"
done
dpkg-deb -I "$deb" postinst | grep -q 'udevadm control --reload-rules' || fail "postinst does not reload the udev rules"
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
for program in "${programs[@]}"; do
  # Whole outputs first: grep -q leaving early would break readelf's pipe.
  binary="$unpacked/usr/$program"
  headers="$(readelf -lW "$binary")"
  dynamic="$(readelf -dW "$binary")"
  symbols="$(readelf -W --dyn-syms "$binary")"
  grep -q 'GNU_RELRO' <<< "$headers" || fail "$program: no relro"
  grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<< "$dynamic" || fail "$program: not linked with -z now"
  grep -q '__stack_chk_fail' <<< "$symbols" || fail "$program: no stack protector"
  grep -Eq '__[a-z]+_chk@' <<< "$symbols" || fail "$program: no fortified libc calls"
done
# lintian refuses nothing as root but says so; only its tags count. Info
# tags about hardening count too: they are how lintian reports it.
command -v lintian > /dev/null || fail "lintian is not installed (scripts/setup.sh)"
lintian --info "$deb" 2>/dev/null | grep -v '^N:' > "$work/lintian" || true
if grep -Eq '^(E|W):|hardening-' "$work/lintian"; then
  cat "$work/lintian" >&2
  fail "lintian reports errors or warnings"
fi
echo "check-install: $(basename "$deb") and the installed tree are sound"
