# Shared by scripts/setup and scripts/test: build settings and the compiler cache.
ZELTO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Another checkout on this machine (a CI clone in another folder) hits the objects this one cached:
# paths under the checkout are hashed relative to it, the build folder is not hashed, and the objects
# carry no absolute path (-ffile-prefix-map, CMakeLists.txt). Qt Test's definitions name the test
# folders, which nothing here reads (no QFINDTESTDATA), so they stay out of the hash.
export CCACHE_BASEDIR="$ZELTO_ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_IGNOREOPTIONS="-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
JOBS=${JOBS:-$(nproc)}
# Tests at a time: two a core, three on a machine of one or two cores. Most of a test's time is spent
# waiting (the stand-in's delays, the roads' pauses for an animation, time-outs on the real clock): one
# a core left a two-core machine half idle, and two a core still left it a quarter idle.
TEST_JOBS=${TEST_JOBS:-$(( JOBS < 3 ? JOBS * 3 : JOBS * 2 ))}

# CPU seconds (user + system) of every finished child of this shell so far (Linux: /proc).
children_cpu_seconds() {
    awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.1f\n", ($14 + $15) / hz }' "/proc/$$/stat"
}
now_seconds() { date +%s.%N; }

# print_run_cost <preset> <cpu0> <wall0> <cpu1> <wall1> <cpu2> <wall2> <ccache stats log>: the cost of
# the build (0 → 1) and of the tests (1 → 2), and the compiler cache's hits during the build.
print_run_cost() {
    local preset=$1 stats_log=$8 cache="compiler cache off"
    if [ -z "${CCACHE_DISABLE:-}" ] && [ -s "$stats_log" ]; then
        # The stats log holds one line per counter a compilation touched (its file on a "#" line).
        cache=$(awk '
            $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits++ }
            $1 == "cache_miss" { misses++ }
            END { n = hits + misses
                  if (n == 0) print "compiler cache: nothing compiled"
                  else printf "compiler cache: %d of %d compilations hit (%.1f %%)\n", hits, n, 100 * hits / n }' "$stats_log")
    elif [ -z "${CCACHE_DISABLE:-}" ]; then
        cache="compiler cache: nothing compiled"
    fi
    awk -v p="$preset" -v c0="$2" -v w0="$3" -v c1="$4" -v w1="$5" -v c2="$6" -v w2="$7" -v j="$JOBS" -v t="$TEST_JOBS" 'BEGIN {
        printf "cost of this run (%s, %d jobs, tests %d at a time): build %.0f CPU s in %.0f s wall; tests %.0f CPU s in %.0f s wall\n",
            p, j, t, c1 - c0, w1 - w0, c2 - c1, w2 - w1 }'
    echo "$cache"
}

# print_slowest_tests <ctest JUnit file> <count>: the slowest tests of the run, slowest first.
print_slowest_tests() {
    local junit=$1 count=$2
    [ -s "$junit" ] || return 0
    echo "slowest $count tests (s):"
    # awk, not head, takes the first lines: it reads the whole list, so sort never ends on SIGPIPE.
    grep -o '<testcase name="[^"]*"[^>]* time="[^"]*"' "$junit" |
        sed -E 's/<testcase name="([^"]*)".* time="([^"]*)"/\2 \1/' |
        sort -rn | awk -v n="$count" 'NR <= n { printf "  %7.1f  %s\n", $1, $2 }'
}

# configure_and_build <preset>: configure once, then build everything of that preset.
configure_and_build() {
    local preset=$1
    local extra=()
    if [ "${CI:-}" = "true" ]; then
        # Line tables only in CI: a stack trace keeps its lines, and the program's code compiles in a
        # tenth less time than with full debug information, which no CI run reads. The release tree
        # keeps its optimisation (and NDEBUG): the code is the code users run.
        extra+=(-DZELTO_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only
                "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG"
                "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG")
    fi
    cmake --preset "$preset" "${extra[@]}" >/dev/null
    cmake --build --preset "$preset" --parallel "$JOBS"
}
