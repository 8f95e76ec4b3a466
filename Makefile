# The two commands of the README: `make run` and `make test`. Both install
# what a fresh Debian 12 machine lacks, configure and build first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench sanitize clean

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
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DZENTRA_SANITIZE=ON -DZENTRA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"

clean:
	rm -rf $(BUILD) build-asan
