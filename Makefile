# The everyday commands. Each one does all the set-up that it needs.
#
#   make test [PRESET=sanitize] [AREA=core]   build and run the tests
#   make demo                                 run examples/ledger in a scratch folder
#   make bench [CASE=<regex>]                 print our time over a reference's, case by case
#   make lint                                 check formatting and layering
#   make format                               reformat the sources

PRESET ?= release
JOBS ?= $(shell nproc)
CASE ?= .

BUILD := build/$(PRESET)
COMPILE := cmake --build --preset $(PRESET) -j $(JOBS)
SOURCES := find platform basekit toolkit include src host tests bench examples \
	\( -name '*.h' -o -name '*.cpp' \) -print0

.PHONY: test demo bench lint format clean packages configure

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

lint: packages
	$(SOURCES) | xargs -0 -n 40 -P $(JOBS) clang-format --dry-run --Werror
	scripts/check-layers

format: packages
	$(SOURCES) | xargs -0 -n 40 -P $(JOBS) clang-format -i

clean:
	rm -rf build

packages:
	@scripts/install-packages >&2

configure: packages
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET) >&2
