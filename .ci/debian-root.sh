# shellcheck shell=bash
# A brand-new minimal Debian root, for the checks that must start from a machine that has nothing
# (.ci/check-documents, .ci/check-dist). Sourced, from the top of the repository, by a bash
# script running as root with cmake and mmdebstrap installed:
#   debian_releases                         prints the Debian releases of the architecture table
#                                           (cmake/LinuxArchitectures.cmake), oldest first, a
#                                           line each: <number> <code name> <testing: yes|no>
#   debian_root_release <code name>         sets release, number (12, say), release_name (Debian 12,
#                                           Debian 14 (forky)) and testing (yes or no), or exits 2
#   debian_root_make [<package>,...]        makes the root, $root, from the main archive of this
#                                           machine's Debian mirror and its updates, with
#                                           /proc, /dev and a clone of the committed tree in
#                                           /work/project, and removes it all again on exit
#   in_root <command>...                    runs a command there, from /work/project, as a user
#                                           logged in as root has it
#   debian_root_unmount <folder>            unmounts everything mounted in the folder
#   document_packages <block>...            prints the packages that the blocks' apt-get install
#                                           lines name without an architecture, once each
# A script that traps EXIT itself calls debian_root_cleanup from its own trap.

debian_releases() {
    cmake -D DEBIAN_RELEASES=ON -P cmake/LinuxArchitectures.cmake |
        awk -F '\t' 'NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
                     { print $column["NUMBER"], $column["CODENAME"], $column["TESTING"] }'
}

# A word that names a file (../grade-report_$(...)_amd64.deb), an architecture (wine32:i386) or
# an option, or that the shell expands, is none; a comment (# as root) or a command after && ends
# the list.
document_packages() {
    sed -n 's/.*apt-get install\( --no-install-recommends\)\? \([^#&]*\).*/\2/p' "$@" | tr ' ' '\n' |
        grep -v -e '^-' -e '/' -e ':' -e '[$()]' -e '^$' | sort -u
}

# apt_lacks_only <output>: prints what apt-get found the archive without, where that is every
# error that the output holds: a package it finds no such one of, or a file that the archive lists
# and does not serve (404, named by its file); fails where it holds none of them, or any other
# error. "Failed to fetch some archives" only sums up the files.
apt_lacks_only() {
    local errors missing
    errors=$(grep '^E: ' "$1") || return 1
    missing=$(sed -n -e 's/^E: Unable to locate package \(.*\)$/\1/p' \
        -e "s/^E: Package '\\(.*\\)' has no installation candidate\$/\\1/p" \
        -e "s/^E: Couldn't find any package by \\(glob\\|regex\\) '\\(.*\\)'\$/\\2/p" \
        -e 's|^E: Failed to fetch [^ ]*/\([^/ ]*\)  404  Not Found.*$|\1|p' <<<"$errors" |
        sort -u | tr '\n' ' ')
    [ -n "$missing" ] || return 1
    if grep -v -e '^E: Unable to locate package ' -e "^E: Package '.*' has no installation candidate$" \
        -e "^E: Couldn't find any package by " -e '^E: Failed to fetch [^ ]*  404  Not Found' \
        -e '^E: \(Failed\|Unable\) to fetch some archives' <<<"$errors" >/dev/null; then
        return 1
    fi
    echo "${missing% }"
}

debian_root_release() {
    local known
    release=$1
    known=$(debian_releases) || exit 2
    number=$(awk -v release="$release" '$2 == release { print $1 }' <<<"$known")
    if [ -z "$number" ]; then
        echo "$(basename "$0"): --release takes the code name of $(awk '{ printf "%sDebian %s (%s)", (NR > 1 ? ", " : ""), $1, $2 }' <<<"$known"), not \"$release\"" >&2
        exit 2
    fi
    release_name="Debian $number"
    testing=$(awk -v release="$release" '$2 == release { print $3 }' <<<"$known")
    [ "$testing" = no ] || release_name="$release_name ($release)"
    if [ "$(id -u)" != 0 ]; then
        echo "$(basename "$0"): run it as root: it makes a root file system and installs packages in it" >&2
        exit 2
    fi
    if ! command -v mmdebstrap >/dev/null; then
        echo "$(basename "$0"): needs mmdebstrap (apt-get install --no-install-recommends mmdebstrap)" >&2
        exit 2
    fi
}

# The main archive of this machine's Debian mirror, and its updates, for the release: not the
# security archive, which no longer builds Debian 12 for every architecture (armel, mips64el,
# mipsel and s390x are left out), so that there a libc6 for those could not be installed beside
# this machine's, which the packages for them need (BUILDING.md says so). Nothing else of this
# machine's apt configuration. CI's mirror serves no Debian 13 libc6 for armel, ppc64el and s390x
# (it answers 404 for the version that its package lists name; Debian's own mirrors have them):
# so the Debian 13 walk cross-builds packages for arm64, armhf and i386 alone (HACKING.md), and
# .ci/check-dist skips the Debian 12 packages of those three on Debian 13, naming apt's answer. Either kind of sources file may be missing: sed then fails, and the
# other kind is read.
debian_root_sources() {
    local mirror
    mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)\/\?$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
        head -n 1) || true
    if [ -z "$mirror" ]; then
        mirror=$(sed -n 's/^deb \+\(\[[^]]*\] \+\)\?\([^ ]*\/debian\)\/\? .*/\2/p' /etc/apt/sources.list \
            /etc/apt/sources.list.d/*.list 2>/dev/null | head -n 1) || true
    fi
    if [ -z "$mirror" ]; then
        echo "$(basename "$0"): no Debian mirror in this machine's apt sources" >&2
        exit 2
    fi
    # Testing has no updates archive. A mirror's copy of it may be older than its Release file's
    # Valid-Until, as a snapshot of the archive is: apt takes it all the same.
    aptopts=()
    if [ "$(debian_releases | awk -v release="$release" '$2 == release { print $3 }')" = yes ]; then
        sources=("deb $mirror $release main")
        aptopts=(--aptopt='Acquire::Check-Valid-Until "false"')
    else
        sources=("deb $mirror $release main" "deb $mirror $release-updates main")
    fi
}

debian_root_cleanup() {
    [ -n "${root:-}" ] || return 0
    # Processes whose root is ours were started there (a wine server, say).
    for process in /proc/[0-9]*; do
        if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
            kill -9 "${process#/proc/}" 2>/dev/null || true
        fi
    done
    debian_root_unmount "$root"
    rm -rf --one-file-system "$root"
    root=
}

# Every mount inside a folder, and the folder's own, the deepest first: /proc, /dev and whatever
# was mounted there.
debian_root_unmount() { # <folder>
    awk -v root="$1" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo |
        sort -r | while read -r mount; do umount -l "$mount" 2>/dev/null || true; done
}

debian_root_make() {
    local include=()
    [ -z "${1:-}" ] || include=("--include=$1")
    debian_root_sources
    root=$(mktemp -d "/var/tmp/$(basename "$0").XXXXXX")
    echo "--- a minimal $release_name root in $root, from ${sources[*]}"
    # A root that is thrown away needs neither dpkg's syncs to disk nor the manual pages' index,
    # which man-db rebuilds after every install (man -w finds a page without it).
    mmdebstrap --quiet --variant=minbase --dpkgopt=force-unsafe-io \
        --customize-hook='echo "man-db man-db/auto-update boolean false" | chroot "$1" debconf-set-selections' \
        --customize-hook='rm -f "$1/var/lib/man-db/auto-update"' \
        "${include[@]}" "${aptopts[@]}" "$release" "$root" "${sources[@]}"
    # Its own mount point, as a machine's root is, which mmdebstrap needs of the system it runs on
    # (piuparts' minimal system is made in the root).
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    # The pseudo-terminals (/dev/pts) and /dev/fuse that the tests and checks use.
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    mkdir -p "$root/work"
    git clone --quiet . "$root/work/project"
}

# As a user logged in as root has it. debconf takes its defaults where a package asks.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        bash -c 'cd /work/project && "$@"' in-root "$@"
}
