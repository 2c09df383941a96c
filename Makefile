# The front door: make run, make test, make build, make install.
BUILD := build
PREFIX ?= /usr/local
DESTDIR ?=
# MORVA_WERROR=ON turns every compiler warning into an error (CI does).
MORVA_WERROR ?= OFF
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release -DMORVA_WERROR=$(MORVA_WERROR)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS := $(shell nproc 2>/dev/null || echo 2)
# The end-to-end tests spend their time in the program's own real waits (the
# title screen, the message boxes), not on the processor, so they run four to
# a processor; every other test runs one to a processor.
E2E_JOBS := $(shell echo $$(( $(JOBS) * 4 )))

.PHONY: run build install test deps build-deps configure bench

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS)

build: build-deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) -DMORVA_TESTS=OFF -DMORVA_BENCH=OFF
	cmake --build $(BUILD) --target morva morva-asm -j $(JOBS)

run: build
	./$(BUILD)/morva

build-deps:
	@./scripts/install-deps build

deps:
	@./scripts/install-deps

# PREFIX is where the program will live; DESTDIR, when given, is a staging
# root that the files are put under instead (for packaging).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

test: deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) -DMORVA_TESTS=ON -DMORVA_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest -j $(JOBS) -LE e2e --output-on-failure --timeout 300
	cd $(BUILD) && ctest -j $(E2E_JOBS) -L e2e --output-on-failure --timeout 300

bench: deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) -DMORVA_TESTS=ON -DMORVA_BENCH=ON
	cmake --build $(BUILD) --target morva_bench -j $(JOBS)
	./$(BUILD)/bench/morva_bench
