BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run run-palvane test bench screenshot fuzz install-styles clean

all: build

deps:
	@scripts/install-deps.sh

# Configured at every build, so that a change to the source lists is never missed.
configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

# Both programs and their libraries; tests and benchmarks are built by the commands that run them.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

install-styles:
	@scripts/install-styles.sh > /dev/null

# Each program is built alone before it starts. Both get the all-users folder that install-styles.sh
# chose (the user's own one without root).
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target Tarnel
	TARNEL_COMMON_DATA_DIR="$$(scripts/install-styles.sh)" $(BUILD)/editor/Tarnel

run-palvane: configure
	cmake --build $(BUILD) -j $(JOBS) --target Palvane
	TARNEL_COMMON_DATA_DIR="$$(scripts/install-styles.sh)" $(BUILD)/style-editor/Palvane

# Everything: the programs, the tests and the benchmarks (so that none of them stops compiling).
test: configure
	cmake --build $(BUILD) -j $(JOBS) --target all all_tests all_benchmarks
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: configure
	@scripts/install-deps.sh --bench
	cmake --build $(BUILD) -j $(JOBS) --target all_benchmarks
	bench/run.sh $(BUILD)

screenshot: configure
	cmake --build $(BUILD) -j $(JOBS) --target Tarnel look_tarnel_test look_palvane_test
	scripts/screenshot.sh $(BUILD)

fuzz:
	@scripts/install-deps.sh --fuzz
	scripts/fuzz.sh

clean:
	rm -rf $(BUILD)
