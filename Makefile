# The user's commands. Each one installs what is missing, configures and
# builds into build/ and then does its job.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build test run bench assets fuzz fuzz-smoke clean

all: build

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=xcb ../scripts/with-display ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke

run: build
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "No display. Run it under a virtual X server: xvfb-run -s '-screen 0 1280x800x24' $(BUILD)/ui/morvik"; \
	  exit 1; \
	fi
	$(BUILD)/ui/morvik

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done

assets: configure
	@cmake --build $(BUILD) --target assets

# libFuzzer needs clang; the fuzz build is separate so the main build keeps g++.
$(FUZZ_BUILD)/build.ninja: | deps
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DMORVIK_GUI=OFF -DMORVIK_FUZZ=ON >/dev/null

fuzz-smoke: $(FUZZ_BUILD)/build.ninja
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target mrz_fuzz
	@$(FUZZ_BUILD)/tests/fuzz/mrz_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 >$(FUZZ_BUILD)/fuzz.log 2>&1 \
	  || { tail -40 $(FUZZ_BUILD)/fuzz.log; exit 1; }
	@echo "fuzz: $(FUZZ_SECONDS) s without a finding"

# A longer hunt: make fuzz FUZZ_SECONDS=3600
fuzz: FUZZ_SECONDS = 600
fuzz: fuzz-smoke

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
