# Front door of the build: `make test` installs what is missing, builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: deps configure build test play asan-test measure clean format

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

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

format:
	find platform board ai threats shell scenes app tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-asan
