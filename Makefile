BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run run-palvane test bench screenshot fuzz install-styles clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

install-styles: build
	@scripts/install-styles.sh

run: build install-styles
	$(BUILD)/editor/Tarnel

run-palvane: build
	$(BUILD)/style-editor/Palvane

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
