# The two commands of the README: `make run` and `make test`. Both install
# what a fresh Debian 12 machine lacks, configure and build first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench sanitize tsan fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The emulator's window needs a display: say so plainly when there is none.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display to open the calculator on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2; \
	  echo "Run it from a desktop session, or under a virtual X server: xvfb-run -a make run" >&2; \
	  echo "Without a display: $(BUILD)/tools/zentra-cli/zentra-cli works in the terminal." >&2; \
	  exit 1; \
	fi
	@$(BUILD)/src/app/zentra

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The whole suite again under AddressSanitizer and UBSan, in its own folder.
sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-asan \
	  CMAKE_FLAGS="$(CMAKE_FLAGS) -DZENTRA_SANITIZE=ON -DZENTRA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"

# The tests of the threaded parts (the shell and the window) under
# ThreadSanitizer. Qt's own libraries are not instrumented: tests/tsan.supp
# silences reports from inside them, never from the project's code. The
# end-to-end check under Xvfb runs the built programs, which this build
# leaves out: it runs in `make test` and `make sanitize`.
TSAN_TESTS := $(foreach f,$(wildcard tests/shell/test_*.cpp),shell_$(basename $(notdir $(f)))) \
              $(foreach f,$(wildcard tests/app/test_*.cpp),app_$(basename $(notdir $(f)))) \
              app_socket_host
tsan: deps
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTRA_TSAN=ON -DZENTRA_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target $(TSAN_TESTS)
	@cd build-tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
	  ctest --output-on-failure -j $(JOBS) -R '^(shell|app)_' -LE xvfb

# The fuzz targets (clang, libFuzzer with ASan and UBSan), each run for
# FUZZ_SECONDS from its seeds in fuzz/corpus; findings land in
# build-fuzz/fuzz-findings.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DZENTRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz
