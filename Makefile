# The user's commands. Each one installs what it needs (scripts/deps),
# configures its folder by a preset of CMakePresets.json, builds what it
# needs and then does its job.
#   run, build, screenshots, assets   build/ as the "run" preset makes it the
#                                     first time; a folder configured before
#                                     keeps its options
#   test                              build/ by "dev" (tests, warnings as errors)
#   bench                             build/ by "bench"
#   test-sanitized                    build-asan/ by "asan"
#   fuzz-smoke, fuzz                  build-fuzz/ by "fuzz"
#   windows, test-windows             build-windows/ by "windows" (MinGW-w64)
BUILD      := build
FUZZ_BUILD := build-fuzz
ASAN_BUILD := build-asan
FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)
# Tests at once: most of them wait for the X server, a window or the screen
# reader rather than compute, so twice the cores keeps both busy.
TEST_JOBS  ?= $(shell echo $$(( 2 * $$(nproc) )))

.PHONY: all deps build test format-check test-sanitized run bench assets screenshots fuzz fuzz-smoke windows test-windows test-windows-if-built clean

all: build

# The folder of the commands that only need the program, made the first time.
define configure-build
	@[ -f $(BUILD)/build.ninja ] || cmake --preset run >/dev/null
endef

deps:
	@scripts/deps run test bench

# The program and whatever the folder is configured for.
build:
	@scripts/deps run
	$(configure-build)
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone: no tests, no benchmarks.
run:
	@scripts/deps run
	$(configure-build)
	@cmake --build $(BUILD) -j $(JOBS) --target morvik
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "No display. Run it under a virtual X server: xvfb-run -a -s '-screen 0 1280x800x24' $(BUILD)/ui/morvik"; \
	  exit 1; \
	fi
	$(BUILD)/ui/morvik

# The pictures of docs/ taken anew from the program on a private X server
# (scripts/screenshots); the test blackbox_screenshots compares them.
screenshots:
	@scripts/deps run screenshots
	$(configure-build)
	@cmake --build $(BUILD) -j $(JOBS) --target morvik
	scripts/screenshots $(BUILD)/ui/morvik docs

# A source clang-format would change, or any compiler warning, fails the run.
test:
	@scripts/deps test
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target format-check
	@cmake --build --preset dev -j $(JOBS)
	scripts/with-display ctest --preset dev -j $(TEST_JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke
	@$(MAKE) --no-print-directory test-sanitized
	@$(MAKE) --no-print-directory test-windows-if-built

format-check:
	@scripts/deps test
	$(configure-build)
	@cmake --build $(BUILD) --target format-check

bench:
	@scripts/deps bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb scripts/with-display sh -c 'for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done'

assets:
	@scripts/deps run assets
	$(configure-build)
	@cmake --build $(BUILD) --target assets

# The whole suite once more with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; the first finding fails the test that made it.
# Leaks inside system libraries are listed in lsan.supp. Only the program and
# the tests are built: no benchmarks, no fuzz target, and the packaging tests
# (label package), which check files, not code, are left out.
test-sanitized:
	@scripts/deps test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	scripts/with-display ctest --preset asan -j $(TEST_JOBS)

# libFuzzer needs clang; the fuzz build is separate so the main build keeps
# g++. The committed corpus seeds each run of mrz_fuzz; what a run finds new
# goes to the build folder's own corpus of that target. The targets run at
# the same time, one core each.
#   mrz_fuzz   every public function of the core
#   text_fuzz  pasted and input-method text through the boxes' filters and rules
FUZZ_TARGETS := mrz_fuzz text_fuzz

fuzz-smoke:
	@scripts/deps test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@pids=; for t in $(FUZZ_TARGETS); do \
	  seeds=; [ $$t != mrz_fuzz ] || seeds=tests/fuzz/corpus; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  ( $(FUZZ_BUILD)/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 -artifact_prefix=$(FUZZ_BUILD)/ \
	      $(FUZZ_BUILD)/corpus/$$t $$seeds >$(FUZZ_BUILD)/$$t.log 2>&1 \
	    || { tail -40 $(FUZZ_BUILD)/$$t.log; exit 1; }; \
	    echo "fuzz: $$t $(FUZZ_SECONDS) s without a finding" ) & pids="$$pids $$!"; \
	done; status=0; for p in $$pids; do wait $$p || status=1; done; exit $$status

# A longer hunt: make fuzz FUZZ_SECONDS=3600
fuzz: FUZZ_SECONDS = 600
fuzz: fuzz-smoke

# Morvik.exe, its tests and the portable zip, cross-built with MinGW-w64.
# The first run builds Qt, giflib and GoogleTest for Windows from Debian's
# sources into the cache folder (scripts/windows-deps, most of an hour);
# later runs reuse them. MORVIK_WINDOWS_PREFIX names another folder.
windows:
	@scripts/deps run test windows
	@start=$$(date +%s); prefix=$$(scripts/windows-deps) && \
	  MORVIK_WINDOWS_PREFIX=$$prefix cmake --preset windows -DMORVIK_WINDOWS_PREFIX=$$prefix >/dev/null && \
	  cmake --build --preset windows -j $(JOBS) && \
	  cmake --build --preset windows --target zip && \
	  echo "windows: Morvik.exe, its tests and the zip in $$(( $$(date +%s) - start )) s"

# The Windows suite under Wine on a private X server.
test-windows: windows
	@start=$$(date +%s); MORVIK_WINDOWS_PREFIX=$$(scripts/windows-deps --check) \
	  scripts/with-wine ctest --preset windows && \
	  echo "windows: the suite under Wine in $$(( $$(date +%s) - start )) s"

# make test runs the Windows suite where the cross-built libraries are.
test-windows-if-built:
	@if scripts/windows-deps --check >/dev/null; then \
	  $(MAKE) --no-print-directory test-windows; \
	else \
	  echo "windows: skipped, no cross-built Qt (make windows builds it, most of an hour)"; \
	fi

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD) build-windows
