# Thin wrapper around CMake. `make run` and `make test` are all a newcomer
# needs; `make help` lists the rest.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
CTEST = ctest --output-on-failure --no-tests=error -j $(JOBS)
PROGRAMS = quor1 quor2 quor3

.PHONY: all help configure configure-tests programs build run test test-long test-asan test-checked test-tsan \
        bench-programs bench bench-vs perft-speed fuzz clean install uninstall deb

all: build

help:
	@echo "make run            build the three programs (no GoogleTest needed) and start quor3 here"
	@echo "make programs       build quor1, quor2 and quor3 only, in $(BUILD_DIR)/"
	@echo "make build          build everything: programs, tests, tools"
	@echo "make test           build and run the test suite (ctest -LE long)"
	@echo "make test-long      the long tests: deep perft figures, soak games"
	@echo "make test-asan      the suite under AddressSanitizer and UBSan (build-asan/)"
	@echo "make test-checked   the suite with the position checked after every move (build-checked/)"
	@echo "make test-tsan      the console, XBoard and UCI tests under ThreadSanitizer (build-tsan/)"
	@echo "make fuzz           the libFuzzer targets, FUZZ_SECONDS each (needs clang)"
	@echo "make bench          the benchmark of each edition, five runs (needs python3)"
	@echo "make bench-vs REF=c the benchmark side by side with commit c (needs python3)"
	@echo "make perft-speed    leaves per second of perft"
	@echo "make web            the web page and the engine in WebAssembly, in web/dist (Emscripten)"
	@echo "make serve          build the page and serve it on 127.0.0.1:\$$PORT (default 8000)"
	@echo "make test-web       the browser tests of the page (headless Chromium)"
	@echo "make web-bench      the benchmark of the web build beside the native programs"
	@echo "make install        install the programs, the book and the manual page under PREFIX"
	@echo "make uninstall      remove what make install installed (the same PREFIX and DESTDIR)"
	@echo "make deb            the Debian package, in build-deb/ (dpkg-deb)"
	@echo "make clean          remove the build folders"
	@echo "Variables: JOBS=n (parallel jobs, default all cores), BUILD_DIR, CMAKE_FLAGS,"
	@echo "  PREFIX (default /usr/local), DESTDIR (a staging folder), BINDIR, DATADIR, MANDIR."

# The programs alone need no GoogleTest; the test targets insist on it.
CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
configure:
	$(CONFIGURE) -DQUOR_TESTS_REQUIRED=OFF $(CMAKE_FLAGS)

configure-tests:
	$(CONFIGURE) -DQUOR_TESTS_REQUIRED=ON $(CMAKE_FLAGS)

programs: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAMS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: programs
	./$(BUILD_DIR)/quor3

test: configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && $(CTEST) -LE long

test-long: configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && $(CTEST) -L long

test-asan:
	$(MAKE) test BUILD_DIR=build-asan CMAKE_FLAGS="-DQUOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_CHECKED_TESTS=OFF"

test-checked:
	$(MAKE) test BUILD_DIR=build-checked CMAKE_FLAGS="-DQUOR_CHECKED=ON"

# The input reader thread and the search, under ThreadSanitizer: the
# programs and the tests of the modes that read input while they think, the
# console, XBoard and UCI (in the test process and through the built
# programs). A report fails the test (halt_on_error).
TSAN_TARGETS = $(PROGRAMS) quor_tests quor_edition_tests1 quor_edition_tests2 quor_edition_tests3
test-tsan:
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_THREAD_SANITIZE=ON -DQUOR_TESTS_REQUIRED=ON
	cmake --build build-tsan -j $(JOBS) --target $(TSAN_TARGETS)
	cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  $(CTEST) -R '^(e[123]\.)?(Xboard|XboardAnalysis|XboardGameSearch|XboardOrder|Uci|BoundedInput|ConsolePlay)\.'

clean:
	rm -rf build build-asan build-checked build-tsan build-fuzz build-install build-deb

# What a benchmark runs: the three programs and the perft speed program,
# without the test suite.
bench-programs: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAMS) quor_perft_speed

# Five benchmark runs per edition: node count, median and spread of the speed
# by the wall clock and by CPU time.
bench: bench-programs
	python3 scripts/measure/bench.py --runs 5 --build-dir $(BUILD_DIR)

# The same benchmark side by side with a reference commit (REF), whose
# programs are built in a temporary worktree: five pairs of runs per edition
# on one core, the ratio of CPU times, and the perft speed.
REF ?= 89e277f
bench-vs: bench-programs
	python3 scripts/measure/bench.py --runs 5 --build-dir $(BUILD_DIR) --vs $(REF) --perft --jobs $(JOBS)

# Leaves per second of perft from the start position (depth 6) and Kiwipete
# (depth 5), through the engine's generator and make_move.
perft-speed: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quor_perft_speed
	./$(BUILD_DIR)/quor_perft_speed

# libFuzzer targets (console, XBoard, UCI, book) built with clang in build-fuzz,
# each run FUZZ_SECONDS seconds, starting from the sample inputs in tests/fuzz/corpus.
FUZZ_SECONDS ?= 60
fuzz:
	QUOR_FUZZ_REQUIRED=1 JOBS=$(JOBS) sh scripts/ci/fuzz.sh $(FUZZ_SECONDS)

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

# Installed like any engine: the programs on the PATH, the book in the data
# folder the programs are built to look in (after the working directory and
# their own folder), and the manual page quor(6) with a name for each
# program. The programs are built for it in a folder of their own
# (INSTALL_BUILD_DIR), so that the development build never looks in DATADIR.
# DESTDIR stages the whole tree elsewhere (the programs still look in
# DATADIR, without DESTDIR); `make uninstall` with the same variables removes
# it all again.
PREFIX ?= /usr/local
BINDIR ?= $(PREFIX)/bin
DATADIR ?= $(PREFIX)/share/quor
MANDIR ?= $(PREFIX)/share/man
INSTALL_BUILD_DIR ?= build-install
install:
	$(MAKE) programs BUILD_DIR='$(INSTALL_BUILD_DIR)' CMAKE_FLAGS="$(CMAKE_FLAGS) -DQUOR_DATA_DIR=$(DATADIR)"
	install -d '$(DESTDIR)$(BINDIR)' '$(DESTDIR)$(DATADIR)' '$(DESTDIR)$(MANDIR)/man6'
	install -m 755 $(addprefix $(INSTALL_BUILD_DIR)/,$(PROGRAMS)) '$(DESTDIR)$(BINDIR)'
	install -m 644 book.txt '$(DESTDIR)$(DATADIR)/book.txt'
	install -m 644 man/quor.6 '$(DESTDIR)$(MANDIR)/man6/quor.6'
	for program in $(PROGRAMS); do ln -sf quor.6 "$(DESTDIR)$(MANDIR)/man6/$$program.6"; done

uninstall:
	rm -f $(addprefix '$(DESTDIR)$(BINDIR)'/,$(PROGRAMS)) '$(DESTDIR)$(DATADIR)/book.txt'
	rm -f '$(DESTDIR)$(MANDIR)/man6/quor.6' $(addprefix '$(DESTDIR)$(MANDIR)/man6/,$(addsuffix .6',$(PROGRAMS)))
	-rmdir '$(DESTDIR)$(DATADIR)' 2>/dev/null

# The Debian package (Debian 12), built from a staging tree with dpkg-deb
# (packaging/deb/make-deb.sh); checked with lintian by `.ci/run install`.
deb:
	JOBS=$(JOBS) sh packaging/deb/make-deb.sh
