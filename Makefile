# The front door: make run, make test, make build.
BUILD := build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run build test deps configure bench

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS)

build:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) -DMORVA_TESTS=OFF -DMORVA_BENCH=OFF
	cmake --build $(BUILD) --target morva -j $(JOBS)

run: build
	./$(BUILD)/morva

deps:
	@./scripts/install-deps

test: deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) -DMORVA_TESTS=ON -DMORVA_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest -j 16 --output-on-failure --timeout 300

bench: deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) -DMORVA_TESTS=ON -DMORVA_BENCH=ON
	cmake --build $(BUILD) --target morva_bench -j $(JOBS)
	./$(BUILD)/bench/morva_bench
