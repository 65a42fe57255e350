# Front door of the build: `make test` installs what is missing, builds and runs every test, the
# desktop's and the web's.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# WERROR=ON turns every warning into an error (CI does); unset, the build keeps what it had.
WERROR ?=

CONFIGURE_FLAGS = -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(if $(WERROR),-DTG_WERROR=$(WERROR)) $(CMAKE_FLAGS)

.PHONY: deps configure build test test-native play asan-test measure clean format test-configs \
	web-deps web-configure web web-serve web-tests web-measure

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: test-native web-tests

test-native: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Installs what is missing, builds, and starts the game in a window.
play: build
	./$(BUILD)/tigers-goats

# The window's start-up time, memory and processor share beside a bare SDL2 window (under Xvfb).
measure: build
	./bench/measure-window.sh $(BUILD)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, halting on the first error.
asan-test:
	ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	$(MAKE) test-native BUILD=build-asan CMAKE_FLAGS="-DTG_SANITIZE=ON"

# Every configuration a packager may build, each in its own folder with warnings as errors, and
# its tests: `make test-clang-release`, `make test-gcc-minsizerel`, `make test-debian`, or all of
# them with `make test-configs`.
COMPILER_gcc := g++
COMPILER_clang := clang++
TYPE_debug := Debug
TYPE_release := Release
TYPE_relwithdebinfo := RelWithDebInfo
TYPE_minsizerel := MinSizeRel
CONFIGS := $(foreach c,gcc clang,$(foreach t,debug release relwithdebinfo minsizerel,test-$(c)-$(t))) \
	test-debian

# The clang configurations also install the data where Debian's games put theirs.
test-gcc-%:
	$(MAKE) test-native BUILD=build-gcc-$* BUILD_TYPE=$(TYPE_$*) WERROR=ON \
	  CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=$(COMPILER_gcc) $(CMAKE_FLAGS)"
test-clang-%:
	$(MAKE) test-native BUILD=build-clang-$* BUILD_TYPE=$(TYPE_$*) WERROR=ON \
	  CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=$(COMPILER_clang) -DCMAKE_INSTALL_DATADIR=share/games $(CMAKE_FLAGS)"

# As a Debian package builds: the distribution's hardening flags (CMake reads CXXFLAGS and
# LDFLAGS but not CPPFLAGS, so these join the compiler's flags), build type None, the game's
# data in share/games.
test-debian:
	eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
	export CXXFLAGS="$$CXXFLAGS $$CPPFLAGS" && \
	$(MAKE) test-native BUILD=build-debian BUILD_TYPE=None WERROR=ON \
	  CMAKE_FLAGS="-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_DATADIR=share/games $(CMAKE_FLAGS)"

test-configs:
	set -e; for c in $(CONFIGS); do $(MAKE) $$c; done

# The game as a page for phones and desktops: `make web` builds it into build-web/page,
# `make web-serve` serves it on 127.0.0.1. The web's libraries and GoogleTest are built once and
# kept outside the tree. `make web-tests` runs the rules, platform, statistics and volume suites as
# wasm under node, and the page in headless Chromium beside the desktop game's driver.
WEB ?= build-web
WEB_BUILD_TYPE ?= Release
WEB_PORT ?= 8080

web-deps:
	./scripts/install-web-deps.sh

# emcc's optimiser loads Debian's acorn, which only Debian's own node finds unaided.
web-configure web web-tests web-measure: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

web-configure: web-deps
	libs="$$(JOBS=$(JOBS) ./scripts/build-web-libs.sh)" && \
	gtest="$$(JOBS=$(JOBS) ./scripts/build-web-gtest.sh)" && \
	emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=$(WEB_BUILD_TYPE) \
	  $(if $(WERROR),-DTG_WERROR=$(WERROR)) -DTG_WEB_PREFIX="$$libs" \
	  -DGTest_DIR="$$gtest/lib/cmake/GTest" -DTG_NATIVE_DRIVER=$(CURDIR)/$(BUILD)/tigers-goats-driver

web: web-configure
	cmake --build $(WEB) -j $(JOBS) --target tigers-goats

web-serve: web
	python3 ./scripts/serve-web.py --port $(WEB_PORT) --dir $(WEB)/page

web-tests: build web-configure
	cd tests/web && npm ci --no-audit --no-fund --silent
	cmake --build $(WEB) -j $(JOBS)
	ctest --test-dir $(WEB) --output-on-failure -j $(JOBS)

# The page's first frame beside a bare SDL2 page's, each loaded WEB_RUNS times in a fresh profile.
WEB_RUNS ?= 15
web-measure: web-configure
	cd tests/web && npm ci --no-audit --no-fund --silent
	cmake --build $(WEB) -j $(JOBS) --target tigers-goats bare_page
	node tests/web/browser_test.mjs --web $(WEB) --measure $(WEB_RUNS)

format:
	find platform board ai threats shell scenes app tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-asan build-gcc-* build-clang-* build-debian build-web build-fuzz \
	  tests/web/node_modules

# Fuzz targets for every reader of outside input (the record, the settings, the sprite cache, the
# driver's commands), on clang's libFuzzer with ASan and UBSan, in their own build folder: `make
# fuzz` builds them and runs each for FUZZ_SECONDS, FUZZ_AT_ONCE at a time; `make fuzz-smoke` (CI)
# runs each for 60 seconds, two at a time. Either fails on any crash, leak, hang or sanitizer report.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_AT_ONCE ?= 2
.PHONY: fuzz-build fuzz fuzz-smoke
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DTG_FUZZ=ON -DBUILD_TESTING=OFF -DTG_WERROR=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tg_fuzz

fuzz: fuzz-build
	./scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_AT_ONCE)

fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=60 FUZZ_AT_ONCE=2

# The balance lab: every tiger level against the goat players for 1 to 5 tigers on every core,
# written into lab-results/ (tables and charts); LAB_FLAGS="--games 50 --goats random" for others.
LAB_FLAGS ?=
.PHONY: lab
lab: configure
	cmake --build $(BUILD) -j $(JOBS) --target tigers-goats-lab
	./$(BUILD)/tigers-goats-lab --out lab-results $(LAB_FLAGS)

# The soak: SOAK_GAMES seeded games of the whole application on the headless platform, one process
# per core, the board's invariants checked after every frame and the record after every game; a
# line per thousand games, and the seed and frame of the first failure. `make soak-smoke` (CI)
# plays 2,000 games on two cores.
SOAK_GAMES ?= 100000
SOAK_WORKERS ?= $(shell nproc 2>/dev/null || echo 2)
.PHONY: soak soak-smoke
soak: configure
	cmake --build $(BUILD) -j $(JOBS) --target tigers-goats-soak
	./$(BUILD)/tigers-goats-soak --games $(SOAK_GAMES) --workers $(SOAK_WORKERS)

soak-smoke:
	$(MAKE) soak SOAK_GAMES=2000 SOAK_WORKERS=2

# The kill test: KILLS kills with SIGKILL at random instants of each save the game makes, and
# after each the next start must find its files whole: audio.txt in the middle of a slider's drag
# (the last flushed value or newer), SavedGame.txt while a game is kept mid-play (the real driver
# killed, then resumed at a finished move, counted once), and the record's pair while it is
# written. The suite runs 20 of the first two and the record's 1,000.
KILLS ?= 1000
.PHONY: kill-test
kill-test: configure
	cmake --build $(BUILD) -j $(JOBS) --target audio_tests driver_tests stats_tests tigers-goats-driver
	TG_AUDIO_KILLS=$(KILLS) ./$(BUILD)/audio_tests --gtest_filter='DragKill.*'
	TG_RESUME_KILLS=$(KILLS) ./$(BUILD)/driver_tests --gtest_filter='ResumeKill.*'
	./$(BUILD)/stats_tests --gtest_filter='*AKillAtAnyInstant*'
