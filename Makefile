# Set-up and everyday targets. `make run` and `make test` work on a fresh Debian machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build setup bench asan fuzz clean format install package

format:
	git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' | xargs clang-format -i

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only what it runs, so a first start is not held up by the tests and benchmarks.
run: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target brixora
	./$(BUILD)/brixora $(ARGS)

PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

# The format check, every test, then every test again under the address and undefined-behaviour
# sanitizers; warnings in the project's own code fail both builds.
test: setup $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DBRIXORA_WERROR=ON > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
	bash tools/check-format.sh
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory asan ASAN_OPTIONS_CMAKE=-DBRIXORA_WERROR=ON

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBRIXORA_SANITIZE=ON

asan: setup $(ASAN_BUILD)/CMakeCache.txt
	cmake -S . -B $(ASAN_BUILD) $(ASAN_OPTIONS_CMAKE) > /dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	bash bench/run.sh $(BUILD)

fuzz: setup
	bash tools/fuzz.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
