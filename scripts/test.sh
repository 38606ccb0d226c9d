#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless (the data layer on SQLite and on a
# throw-away PostgreSQL cluster) and the benchmark once on a small generated book; then builds the tests again with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs them there, where any sanitizer report ends the test program and so
# fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# A PostgreSQL cluster of the run's own for the data layer's server cases of both passes, stopped
# and removed however the run ends.
smoke="$(mktemp -d)"
pgdir="$(mktemp -d -u)"
cluster="$PWD/scripts/pg-cluster.sh"
trap '"$cluster" stop "$pgdir"; rm -rf "$smoke"' EXIT
BREVORA_TEST_PG="$("$cluster" start "$pgdir")"
export BREVORA_TEST_PG
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 300)

# The benchmark once on a generated book of 2,000 documents: every operation must run through and
# the kept balances must equal the lines. Its times are printed, never judged.
build/tools/brevora-book --documents 2000 --seed 1 "$smoke/book.sqlite"
build/tools/brevora-bench "$smoke/book.sqlite" --repeat 1 --check

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVORA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target brevora_tests
# Leaks are reported too: Qt, fontconfig and the rest of the suite leave none at exit today.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# This toolchain's leak checker can crash reading the dynamic thread-local block of a library
# loaded at run time; it leaves thread-local storage unscanned instead (which can only make it
# report more), and the suppressions name the two libraries whose thread-local globals then read
# as leaks.
export LSAN_OPTIONS="use_tls=0:suppressions=$PWD/scripts/lsan.supp"
(cd build-asan && ctest --output-on-failure -j"$(nproc)" --timeout 600)
