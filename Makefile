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

build: configure
	cmake --build $(BUILD) -j $(JOBS)

install-styles: build
	@scripts/install-styles.sh > /dev/null

# Both programs get the all-users folder that install-styles.sh chose (the user's own one without root).
run: build
	TARNEL_COMMON_DATA_DIR="$$(scripts/install-styles.sh)" $(BUILD)/editor/Tarnel

run-palvane: build
	TARNEL_COMMON_DATA_DIR="$$(scripts/install-styles.sh)" $(BUILD)/style-editor/Palvane

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/install-deps.sh --bench
	bench/run.sh $(BUILD)

screenshot: build
	scripts/screenshot.sh $(BUILD)

fuzz:
	@scripts/install-deps.sh --fuzz
	scripts/fuzz.sh

clean:
	rm -rf $(BUILD)
