# Shared set-up of scripts/run and scripts/test: the Debian packages, installed when missing.
# Sourced, not run.

# What building and running the game needs.
KLYUCHIK_RUN_PACKAGES=(
    cmake g++ make pkg-config git
    qt6-base-dev qt6-qpa-plugins libgl-dev libx11-dev libxcb1-dev libxkbcommon-dev
    fonts-dejavu-core
)

# What the test suite needs besides: the test frameworks, the formatter, clang with its
# sanitizer and libFuzzer runtimes, the X server, the desktops (openbox, xfwm4, weston with
# XWayland) and input tools of the end-to-end tests, and the validators of the desktop
# files and of the Debian package (CPack's dpkg-shlibdeps reads the binary with file).
KLYUCHIK_TEST_PACKAGES=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format clang libclang-rt-14-dev
    xvfb openbox xfwm4 weston xwayland dbus xdotool xclip x11-utils x11-xkb-utils xkb-data imagemagick wmctrl
    libxtst-dev libxfixes-dev libxdamage-dev locales
    appstream desktop-file-utils dpkg-dev file lintian
)

# GNOME's and KDE's window managers for the end-to-end desktop tests, as X11 managers and as
# Wayland compositors with XWayland (mutter is both in one), without what they only recommend:
# about 200 packages, some 30 s to fetch and install on a fresh machine (about 800 packages with
# the recommended ones); kwin-wayland adds two to KWin's X11 ones.
KLYUCHIK_DESKTOP_PACKAGES=(
    mutter kwin-x11 kwin-wayland kwin-style-breeze
)

klyuchik_missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$package"
        fi
    done
}

# Installs those of the given packages that are missing, without asking anything. With
# KLYUCHIK_NO_RECOMMENDS set, without the packages they only recommend.
klyuchik_install_packages() {
    local missing
    mapfile -t missing < <(klyuchik_missing_packages "$@")
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
    local options=()
    if [ -n "${KLYUCHIK_NO_RECOMMENDS:-}" ]; then
        options=(--no-install-recommends)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${options[@]}" \
        "${missing[@]}" </dev/null
}

# Generates a locale that the tests play the game under (a Russian player's decimal comma), when
# the machine lacks it.
klyuchik_ensure_locale() {
    local locale="$1"
    local normalised="${locale/UTF-8/utf8}"
    if locale -a 2>/dev/null | grep -qix "$normalised"; then
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Generating the locale $locale"
    "${sudo[@]}" sed -i "s/^# *\($locale .*\)/\1/" /etc/locale.gen
    grep -q "^$locale " /etc/locale.gen ||
        echo "$locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen </dev/null >/dev/null
}

klyuchik_jobs() {
    nproc 2>/dev/null || echo 2
}
