# The user's commands. Each one installs what it needs (scripts/deps), builds
# into build/ what it needs and then does its job. A build folder is
# configured once; a command that needs an option it lacks (the tests, the
# benchmarks) switches that option on and keeps the rest.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
ASAN_BUILD ?= build-asan
FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)

.PHONY: all deps build test format-check test-sanitized run bench assets screenshots fuzz fuzz-smoke clean

all: build

# $(call configure,<folder>,<options for a new folder>,<options it must have>)
define configure
	@if [ ! -f $(1)/build.ninja ]; then \
	  cmake -S . -B $(1) -G Ninja $(2) $(3) >/dev/null; \
	else \
	  for option in $(3); do \
	    setting=$${option#-D}; \
	    grep -q "^$${setting%%=*}:[A-Z]*=$${setting#*=}$$" $(1)/CMakeCache.txt \
	      || { cmake -B $(1) $(3) >/dev/null; break; }; \
	  done; \
	fi
endef

deps:
	@scripts/deps run test bench

# The program and whatever the folder is configured for.
build:
	@scripts/deps run
	$(call configure,$(BUILD),-DBUILD_TESTING=OFF,)
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone: no tests, no benchmarks.
run:
	@scripts/deps run
	$(call configure,$(BUILD),-DBUILD_TESTING=OFF,)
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
	$(call configure,$(BUILD),-DBUILD_TESTING=OFF,)
	@cmake --build $(BUILD) -j $(JOBS) --target morvik
	scripts/screenshots $(BUILD)/ui/morvik docs

# A source clang-format would change, or any compiler warning, fails the run.
test:
	@scripts/deps test
	$(call configure,$(BUILD),,-DBUILD_TESTING=ON -DMORVIK_WERROR=ON)
	@cmake --build $(BUILD) --target format-check
	@cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=xcb ../scripts/with-display ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke
	@$(MAKE) --no-print-directory test-sanitized

format-check:
	@scripts/deps test
	$(call configure,$(BUILD),-DBUILD_TESTING=OFF,)
	@cmake --build $(BUILD) --target format-check

bench:
	@scripts/deps bench
	$(call configure,$(BUILD),-DBUILD_TESTING=OFF,-DMORVIK_BENCH=ON)
	@cmake --build $(BUILD) -j $(JOBS) --target bench/all
	@env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb scripts/with-display sh -c 'for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done'

assets:
	@scripts/deps run assets
	$(call configure,$(BUILD),-DBUILD_TESTING=OFF,)
	@cmake --build $(BUILD) --target assets

# The whole suite once more with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; the first finding fails the test that made it.
# Leaks inside system libraries are listed in lsan.supp. Only the program and
# the tests are built: no benchmarks, no fuzz target, and the packaging tests
# (label package), which check files, not code, are left out.
SANITIZE := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/lsan.supp:print_suppressions=0

test-sanitized:
	@scripts/deps test
	$(call configure,$(ASAN_BUILD),-DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE)" \
	  "-DCMAKE_MODULE_LINKER_FLAGS=$(SANITIZE)" "-DCMAKE_SHARED_LINKER_FLAGS=$(SANITIZE)",)
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target ui/all tests/all
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=xcb ../scripts/with-display \
	  ctest --output-on-failure -j $(JOBS) -LE package

# libFuzzer needs clang; the fuzz build is separate so the main build keeps
# g++. The committed corpus seeds each run of mrz_fuzz; what a run finds new
# goes to the build folder's own corpus of that target.
#   mrz_fuzz   every public function of the core
#   text_fuzz  pasted and input-method text through the boxes' filters and rules
FUZZ_TARGETS := mrz_fuzz text_fuzz

fuzz-smoke:
	@scripts/deps test
	$(call configure,$(FUZZ_BUILD),-DCMAKE_CXX_COMPILER=clang++ -DMORVIK_GUI=OFF -DMORVIK_FUZZ=ON,)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  seeds=; [ $$t != mrz_fuzz ] || seeds=tests/fuzz/corpus; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  $(FUZZ_BUILD)/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 -artifact_prefix=$(FUZZ_BUILD)/ \
	    $(FUZZ_BUILD)/corpus/$$t $$seeds >$(FUZZ_BUILD)/$$t.log 2>&1 \
	    || { tail -40 $(FUZZ_BUILD)/$$t.log; exit 1; }; \
	  echo "fuzz: $$t $(FUZZ_SECONDS) s without a finding"; \
	done

# A longer hunt: make fuzz FUZZ_SECONDS=3600
fuzz: FUZZ_SECONDS = 600
fuzz: fuzz-smoke

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD)
