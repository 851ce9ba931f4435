# Wraps CMake: `make run` builds every program and starts the browser on a database,
# `make test` builds and runs every test (a plain build, then one under AddressSanitizer and UBSan)
# and ends with one line for both, `make fuzz` runs each fuzz target for FUZZ_SECONDS.
JOBS ?= $(shell nproc)
BUILD := build
ASAN := build/asan
CMAKE_FLAGS ?=

.PHONY: all deps build programs run test test-plain test-asan fuzz data screenshot format format-check bench clean

all: build

deps:
	@scripts/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) --log-level=WARNING -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# every program, not the tests: the browser, the importer that makes its database, and the
# tools the README shows beside them
programs: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target programs

# imports again only when the database is missing or older than the package or the importer
# PROFILES=DIR imports that folder of country profiles instead (an unpacked weekly edition, or a
# clone of the repository that publishes them), every time.
PROFILES ?=

data: programs
	GAZETTE_PROFILES="$(PROFILES)" scripts/make-data.sh $(BUILD)

run: data
	cd $(BUILD)/data && ../gazette

$(ASAN)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN) --log-level=WARNING -DCMAKE_BUILD_TYPE=Debug -DGAZETTE_SANITIZE=ON $(CMAKE_FLAGS)

# each prints only what went wrong, then one line: "make test: 285 passed, 0 failed (...)"
test: deps $(BUILD)/CMakeCache.txt $(ASAN)/CMakeCache.txt
	@scripts/run-tests.sh $(JOBS) plain=$(BUILD) ASan/UBSan=$(ASAN)

test-plain: deps $(BUILD)/CMakeCache.txt
	@scripts/run-tests.sh $(JOBS) plain=$(BUILD)

test-asan: deps $(ASAN)/CMakeCache.txt
	@scripts/run-tests.sh $(JOBS) ASan/UBSan=$(ASAN)

# Takes the README's picture again: the browser on the sample database, read off the terminal.
screenshot: build
	$(BUILD)/tests/screenshot/make_screenshot doc/screenshot.svg

# Benchmarks on a release build of their own (build/release): one table of every figure beside its
# floor, also written to build/bench.json. Not part of `make test`.
bench: deps
	bench/run.sh

# The libFuzzer targets, built with clang in build/fuzz; kept crash inputs run first.
FUZZ_SECONDS ?= 60

fuzz:
	scripts/fuzz.sh $(FUZZ_SECONDS)

# Formats every C++ file the repository tracks with its .clang-format; format-check only reports.
CLANG_FORMAT ?= clang-format
FORMAT_FILES = git ls-files -z -- '*.cpp' '*.h'

format:
	@command -v $(CLANG_FORMAT) >/dev/null || { echo "needs clang-format: apt-get install clang-format" >&2; exit 1; }
	$(FORMAT_FILES) | xargs -0 $(CLANG_FORMAT) -i

format-check:
	@command -v $(CLANG_FORMAT) >/dev/null || { echo "needs clang-format: apt-get install clang-format" >&2; exit 1; }
	$(FORMAT_FILES) | xargs -0 $(CLANG_FORMAT) --dry-run --Werror

clean:
	rm -rf $(BUILD)
