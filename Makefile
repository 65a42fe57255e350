# Front door of the build: `make test` installs what is missing, builds and runs every test.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# WERROR=ON turns every warning into an error (CI does); unset, the build keeps what it had.
WERROR ?=

CONFIGURE_FLAGS = -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(if $(WERROR),-DTG_WERROR=$(WERROR)) $(CMAKE_FLAGS)

.PHONY: deps configure build test play asan-test measure clean format test-configs web-deps web-tests

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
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
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DTG_SANITIZE=ON"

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
	$(MAKE) test BUILD=build-gcc-$* BUILD_TYPE=$(TYPE_$*) WERROR=ON \
	  CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=$(COMPILER_gcc) $(CMAKE_FLAGS)"
test-clang-%:
	$(MAKE) test BUILD=build-clang-$* BUILD_TYPE=$(TYPE_$*) WERROR=ON \
	  CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=$(COMPILER_clang) -DCMAKE_INSTALL_DATADIR=share/games $(CMAKE_FLAGS)"

# As a Debian package builds: the distribution's hardening flags (CMake reads CXXFLAGS and
# LDFLAGS but not CPPFLAGS, so these join the compiler's flags), build type None, the game's
# data in share/games.
test-debian:
	eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
	export CXXFLAGS="$$CXXFLAGS $$CPPFLAGS" && \
	$(MAKE) test BUILD=build-debian BUILD_TYPE=None WERROR=ON \
	  CMAKE_FLAGS="-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_DATADIR=share/games $(CMAKE_FLAGS)"

test-configs:
	set -e; for c in $(CONFIGS); do $(MAKE) $$c; done

# The headless libraries and their rules, platform, statistics and volume suites built for the
# web (wasm, run under node). GoogleTest for the web is built once and kept outside the tree.
WEB_TESTS ?= build-web-tests

web-deps:
	./scripts/install-web-deps.sh

# emcc's optimiser loads Debian's acorn, which only Debian's own node finds unaided.
web-tests: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

web-tests: web-deps
	gtest="$$(JOBS=$(JOBS) ./scripts/build-web-gtest.sh)" && \
	emcmake cmake -S . -B $(WEB_TESTS) $(CONFIGURE_FLAGS) -DGTest_DIR="$$gtest/lib/cmake/GTest"
	cmake --build $(WEB_TESTS) -j $(JOBS)
	ctest --test-dir $(WEB_TESTS) --output-on-failure -j $(JOBS)

format:
	find platform board ai threats shell scenes app tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-asan build-gcc-* build-clang-* build-debian build-web-tests
