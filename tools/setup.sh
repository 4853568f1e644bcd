# What ./run and ./check share. Sourced, not run.

ZORLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The packages that tools/packages.txt lists under the given headings.
listed_packages() {
    awk -v wanted=" $* " '
        /^\[/ { taking = index(wanted, " " substr($1, 2, length($1) - 2) " "); next }
        taking && NF && !/^#/ { print $1 }' "$ZORLO_ROOT/tools/packages.txt"
}

install_missing_packages() {
    local package missing=() as_root=()
    for package in $(listed_packages "$@"); do
        [[ $(dpkg-query -W -f '${db:Status-Status} ' "$package" 2>/dev/null) =~ (^| )installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# The sanitizers of g++ 12 and clang 16 may not start where the kernel scatters addresses widely.
with_fixed_addresses() {
    if setarch -R true 2>/dev/null; then setarch -R "$@"; else "$@"; fi
}

# build PRESET [TARGET...]
build() (
    cd "$ZORLO_ROOT"
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" ${1:+--target "$@"}
) >&2
