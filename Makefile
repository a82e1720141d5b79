# Set-up and everyday targets. `make run` and `make test` work on a fresh Debian machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build setup bench asan fuzz clean format install package
.PHONY: web web-setup serve-web web-test bench-web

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

# The format check, every test, the browser build's tests, then every test again under the address
# and undefined-behaviour sanitizers; warnings in the project's own code fail both desktop builds.
test: setup $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DBRIXORA_WERROR=ON > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
	bash tools/check-format.sh
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web-test
	$(MAKE) --no-print-directory asan ASAN_OPTIONS_CMAKE=-DBRIXORA_WERROR=ON

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBRIXORA_SANITIZE=ON -DBRIXORA_BENCH=OFF

asan: setup $(ASAN_BUILD)/CMakeCache.txt
	cmake -S . -B $(ASAN_BUILD) $(ASAN_OPTIONS_CMAKE) > /dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	bash bench/run.sh $(BUILD)

# The browser build's frames, download size and load time beside the native build's, its frames in
# throttled play of every game and its wakeups while left alone.
bench-web: web build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	cd web && node ../bench/web/frames.mjs $(abspath $(WEB_BUILD))/site $(abspath $(BUILD))/benchmarks

fuzz: setup
	bash tools/fuzz.sh

# The browser build (Debian's emscripten): a static site in $(WEB_BUILD)/site.
# Debian's emscripten finds its node modules only through NODE_PATH.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
web: web-setup
	@test -f $(WEB_BUILD)/CMakeCache.txt || \
	  $(EMSCRIPTEN_ENV) emcmake cmake -S web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

web-setup:
	@bash scripts/setup-web.sh

serve-web: web
	node web/tools/serve.mjs $(WEB_BUILD)/site --port $(WEB_PORT) --host $(WEB_HOST)

# The site in headless Chromium, against the native build's screenshots.
web-test: web build
	cd web && BRIXORA_SITE=$(abspath $(WEB_BUILD))/site BRIXORA_BIN=$(abspath $(BUILD))/brixora node --test test/

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz $(WEB_BUILD)
