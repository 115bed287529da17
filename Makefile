# The two commands a person needs: `make run` and `make test`.  Both install
# what the machine lacks, then build.
SHELL := /bin/bash
# The build tools run make inside make: without this every one of them names
# the folder it enters and leaves.
MAKEFLAGS += --no-print-directory
JOBS := $(shell nproc)
BUILD := build/mingw
NATIVE := build/native
PREFIX := build/wineprefix

.PHONY: deps build native test run bench fuzz soak screenshot dist clean

deps:
	@tools/install-deps.sh

build: deps
	@cmake --preset mingw >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

native: deps
	@cmake --preset native -DQV_FUZZ=$(if $(FUZZ),ON,OFF) >/dev/null
	@cmake --build $(NATIVE) -j$(JOBS)

# The logic that needs no window first, natively under the sanitizers; then
# every test program under Wine, in a display and prefix of the test run's own.
# CTest announces each test as it starts and again with its result: only the
# result line is kept, and a failure's output in full.
ONE_LINE_A_TEST := grep --line-buffered -v '^ *Start  *[0-9]*: '
test: build native
	@set -o pipefail; cd $(NATIVE) && ctest --output-on-failure -j$(JOBS) --no-tests=ignore | $(ONE_LINE_A_TEST)
	@set -o pipefail; tools/wine-session.sh $(PREFIX) ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) \
		| $(ONE_LINE_A_TEST)

run: build
	@tools/run.sh $(BUILD) $(PREFIX)-run

bench: build
	@tools/wine-session.sh $(PREFIX) tools/bench.sh $(BUILD)

# A long mixed run that watches for leaks; not part of make test.
soak: build
	@tools/wine-session.sh $(PREFIX) tools/soak.sh $(BUILD)

# Every fuzzer for SECONDS (60 unless given) on JOBS workers (all cores unless
# given), then the kept corpora merged.
fuzz:
	@$(MAKE) --no-print-directory native FUZZ=1
	@tools/fuzz.sh $(NATIVE) $(or $(SECONDS),60) $(JOBS)

# Pictures of the main window, its count-down band and the Options dialog as
# Wine draws them.
screenshot: build
	@tools/wine-session.sh $(PREFIX) tools/screenshot.sh $(BUILD)/app/QelVornik.exe docs

dist: build
	@tools/dist.sh $(BUILD)

clean:
	rm -rf build
