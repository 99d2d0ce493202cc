# The everyday commands. Each one does all the set-up that it needs.
#
#   make test [PRESET=sanitize] [AREA=core]   build and run the tests
#   make demo                                 run examples/ledger in a scratch folder
#   make bench [CASE=<regex>]                 print our time over a reference's, case by case
#   make fuzz [CASE=<regex>] [SECONDS=60]     feed generated input to each parser of outside bytes
#   make soak [KILLS=5000]                    kill that many writers and lock holders of one company file
#   make lint [TIDY=all]                      check formatting, layering, and what changed for likely bugs
#   make check-install                        install into a scratch folder, and build against that
#   make format                               reformat the sources

PRESET ?= release
JOBS ?= $(shell nproc)
CASE ?= .
SECONDS ?= 60
KILLS ?= 5000
TIDY ?= changed

BUILD := build/$(PRESET)
COMPILE := cmake --build --preset $(PRESET) -j $(JOBS)
SOURCES := find platform basekit toolkit include src host tests bench fuzz examples \
	\( -name '*.h' -o -name '*.cpp' \) -print0

.PHONY: test demo bench fuzz soak lint check-install format clean packages configure

test: configure
	$(COMPILE) $(if $(AREA),--target $(AREA)_tests)
	ctest --preset $(PRESET) -j $(JOBS) $(if $(AREA),-L '^$(AREA)$$')

demo: configure
	$(COMPILE) --target ledger
	rm -rf build/demo && mkdir build/demo
	$(BUILD)/bin/ledger build/demo

bench: configure
	@$(COMPILE) --target vxbench >&2
	@scripts/bench-ratios $(BUILD)/bin/vxbench '$(CASE)'

fuzz:
	$(MAKE) configure PRESET=fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	scripts/run-fuzzers build/fuzz '$(CASE)' $(SECONDS) $(JOBS)

# At most half an hour: it stops starting processes then, and says how many it killed.
soak: configure
	$(COMPILE) --target records_tests
	VX_KILLS=$(KILLS) VX_KILL_SECONDS=1800 $(BUILD)/bin/records_tests --gtest_filter='KilledWritersTest.*'

lint: configure
	$(SOURCES) | xargs -0 -n 40 -P $(JOBS) clang-format --dry-run --Werror
	scripts/check-layers
	$(COMPILE) --target vxhost
	scripts/check-tidy $(BUILD) $(TIDY) $(JOBS)

check-install: configure
	$(COMPILE) --target vxhost
	scripts/check-install $(BUILD) $(JOBS)

format: packages
	$(SOURCES) | xargs -0 -n 40 -P $(JOBS) clang-format -i

clean:
	rm -rf build

packages:
	@scripts/install-packages >&2

configure: packages
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET) >&2
