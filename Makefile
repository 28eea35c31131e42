# Thin wrapper around CMake. `make run` and `make test` are all a newcomer needs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all build run test test-long test-asan test-checked bench bench-vs perft-speed fuzz clean

all: build

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/quor3

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -LE long

test-long: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -L long

test-asan:
	$(MAKE) test BUILD_DIR=build-asan CMAKE_FLAGS="-DQUOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo"

test-checked:
	$(MAKE) test BUILD_DIR=build-checked CMAKE_FLAGS="-DQUOR_CHECKED=ON"

clean:
	rm -rf build build-asan build-checked build-fuzz

# Five benchmark runs per edition: node count, median and spread of the speed.
bench: build
	python3 scripts/bench.py --runs 5 --build-dir $(BUILD_DIR)

# The same benchmark side by side with a reference commit (REF), built in a
# temporary worktree: five pairs of runs per edition, and the perft speed.
REF ?= 89e277f
bench-vs: build
	python3 scripts/bench.py --runs 5 --build-dir $(BUILD_DIR) --vs $(REF) --perft --jobs $(JOBS)

# Leaves per second of perft from the start position (depth 6) and Kiwipete
# (depth 5), through the engine's generator and make_move.
perft-speed: build
	./$(BUILD_DIR)/quor_perft_speed

# libFuzzer targets (console, XBoard, UCI, book) built with clang in build-fuzz,
# each run FUZZ_SECONDS seconds, starting from the sample inputs in tests/fuzz/corpus.
FUZZ_SECONDS ?= 60
fuzz:
	QUOR_FUZZ_REQUIRED=1 JOBS=$(JOBS) sh scripts/ci-fuzz.sh $(FUZZ_SECONDS)

# The web page (web/): the three editions built to WebAssembly with
# Emscripten and the page built with Vite into web/dist; `serve` serves it
# on 127.0.0.1 with the cross-origin isolation the engine's threads need;
# `test-web` runs the browser tests in headless Chromium; `web-bench` runs
# the benchmark of the web build (Node.js and Chromium) beside the native
# one.
.PHONY: web serve test-web web-bench
web:
	JOBS=$(JOBS) sh web/scripts/build.sh

PORT ?= 8000
serve: web
	cd web && node server/serve.mjs dist $(PORT)

test-web: web
	cd web && npm test

web-bench: web build
	cd web && node scripts/web-bench.mjs --native ../$(BUILD_DIR) --engine ../build-web/web
