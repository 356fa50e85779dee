# The user's commands. Each one installs what is missing, configures and
# builds into build/ and then does its job.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
ASAN_BUILD ?= build-asan
FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build test test-sanitized run bench assets fuzz fuzz-smoke clean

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
	@$(MAKE) --no-print-directory test-sanitized

run: build
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "No display. Run it under a virtual X server: xvfb-run -s '-screen 0 1280x800x24' $(BUILD)/ui/morvik"; \
	  exit 1; \
	fi
	$(BUILD)/ui/morvik

bench: build
	@env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb scripts/with-display sh -c 'for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done'

assets: configure
	@cmake --build $(BUILD) --target assets

# The whole suite once more with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; the first finding fails the test that made it.
# Leaks inside system libraries are listed in tests/monkey/lsan.supp. Only
# the program and the tests are built: no benchmarks, no fuzz target, and the
# packaging tests (label package), which check files, not code, are left out.
SANITIZE := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/monkey/lsan.supp:print_suppressions=0

$(ASAN_BUILD)/build.ninja: | deps
	@CXX=g++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE)" \
	  "-DCMAKE_MODULE_LINKER_FLAGS=$(SANITIZE)" "-DCMAKE_SHARED_LINKER_FLAGS=$(SANITIZE)" >/dev/null

test-sanitized: $(ASAN_BUILD)/build.ninja
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target ui/all tests/all
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=xcb ../scripts/with-display \
	  ctest --output-on-failure -j $(JOBS) -LE package

# libFuzzer needs clang; the fuzz build is separate so the main build keeps g++.
$(FUZZ_BUILD)/build.ninja: | deps
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DMORVIK_GUI=OFF -DMORVIK_FUZZ=ON >/dev/null

FUZZ_TARGETS := mrz_fuzz text_fuzz

fuzz-smoke: $(FUZZ_BUILD)/build.ninja
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  $(FUZZ_BUILD)/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 -artifact_prefix=$(FUZZ_BUILD)/ >$(FUZZ_BUILD)/$$t.log 2>&1 \
	    || { tail -40 $(FUZZ_BUILD)/$$t.log; exit 1; }; \
	  echo "fuzz: $$t $(FUZZ_SECONDS) s without a finding"; \
	done

# A longer hunt: make fuzz FUZZ_SECONDS=3600
fuzz: FUZZ_SECONDS = 600
fuzz: fuzz-smoke

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD)
