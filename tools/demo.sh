#!/usr/bin/env bash
# Builds Quarnel and lists the demo ROM with labels and comments.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/need.sh
need cmake ninja-build g++
cmake -S . -B build-demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF > /dev/null
cmake --build build-demo
build-demo/quarnel ROM examples/demo.bin START 0 FINISH 44 ORG C000 \
  LABEL COMMENT ADDRESS OUT build-demo/demo.s
cat build-demo/demo.s
echo
echo "The listing of examples/demo.bin was written to build-demo/demo.s"
