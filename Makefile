# Lumeno Playground: the two commands a developer needs.
#   make run    installs what is missing, builds, generates assets, starts the app
#   make test   the same, then runs the whole test suite, then the engine's
#               and common's suites under the sanitizers (SANITIZE=0 skips them),
#               then the web build's checks (WEB=0 skips them)
#   make install PREFIX=DIR   installs the app (default /usr/local)
#   make deb    the Debian package (build/lumeno_*.deb)
#   make check-sanitize   the suite and a random session over every scene
#                         under ASan and UBSan (build-sanitize, sharing build/data;
#                         the end-to-end tests of build/ drive its app)
#   make soak   the sanitizer build's random session at each of SOAK_SCREENS
#               drawn every frame, SOAK_SECONDS a scene
#   make fuzz   the table loader under libFuzzer for FUZZ_SECONDS a target (clang)
#   make web    the app for a browser page and for node (emscripten), in
#               build-web/www (page, wasm, asset packs, manifest, service
#               worker: a static site); the libraries are built from
#               Debian's source packages in build-web/libs, once
#   make serve-web   serves build-web/www on 127.0.0.1 (WEB_PORT, 8031)
#   make test-web    node's run of the tour against the native one, the
#                    page in headless Chromium against native screenshots,
#                    and the web app (packs, progress across a reload, offline)
BUILD ?= build
PREFIX ?= /usr/local
JOBS  ?= $(shell nproc)
# Optimised, without debug information: the installed binary is stripped
# anyway, and the build takes about a quarter less time. For a debugger:
# CMAKE_FLAGS=-DCMAKE_BUILD_TYPE=RelWithDebInfo.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE='-O2 -DNDEBUG' -DCMAKE_C_FLAGS_RELEASE='-O2 -DNDEBUG'

SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
WEB_BUILD ?= build-web
WEB_PORT ?= 8031
FUZZ_SECONDS ?= 60
# Engine seconds of random play per scene in the sanitizer check's session.
SOAK_SECONDS ?= 180
# Screen sizes for `make soak`: the sanitizer build's random session at each
# size, drawing every frame, all sizes at once (one process each; 21 scenes
# at 80 s are about 30 engine-minutes a size).
SOAK_SCREENS ?= 1136x640 1024x768 2340x1080 800x600 3840x2160 333x777
# Tests the sanitizer check leaves out (a ctest -E pattern; none by default).
SAN_EXCLUDE ?=
# `make test` ends with the engine's and common's suites under the sanitizers
# (SANITIZE=0 skips them): the table loader and its fuzz corpus, the store,
# the scheduler, physics, drawing, sound. The whole check (every game, the
# end-to-end suite and the random session) is `make check-sanitize`, which
# would double a two-core CI run.
SANITIZE ?= 1
# `make test` ends with the web checks (make test-web): the libraries built
# once into build-web/libs, the app for node and the page (about 6 minutes
# from scratch on two cores), the node app's tour and the page in headless
# Chromium (about 1 minute).
WEB ?= 1
# Any report stops the process with exit code 86 (UBSan at the first, LSan at
# exit); the end-to-end harness fails a run of the app that ends so.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:exitcode=86 \
          UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86 \
          LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:exitcode=86

.PHONY: all deps configure build assets run test bench contact-sheet screenshots install deb clean check-sanitize check-sanitize-units soak fuzz web serve-web test-web

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

assets: configure
	@cmake --build $(BUILD) --target assets -j $(JOBS)

run: build
	$(BUILD)/lumeno $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@if [ "$(SANITIZE)" != 0 ]; then $(MAKE) --no-print-directory check-sanitize-units; fi
	@if [ "$(WEB)" != 0 ]; then $(MAKE) --no-print-directory test-web; fi

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done
	@sh scripts/bench.sh $(BUILD)

contact-sheet: assets
	@cmake --build $(BUILD) --target contact-sheet
	@/usr/bin/python3 games/tangram/tools/sheet.py games/tangram/data/figures.json $(BUILD)/contact/tangram-figures.png

screenshots: build
	@cmake --build $(BUILD) --target screenshots

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

deb: build
	@cd $(BUILD) && cpack -G DEB

check-sanitize: build
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS='-O1 -g1' -DCMAKE_C_FLAGS='-O1 -g1' -DLUMENO_SANITIZE=ON \
	  -DLUMENO_GENERATE_ASSETS=OFF -DLUMENO_ASSET_DIR=$(abspath $(BUILD))/data >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && $(SAN_ENV) LUMENO_SOAK_SECONDS=$(SOAK_SECONDS) ctest --output-on-failure -j $(JOBS) \
	  $(if $(SAN_EXCLUDE),-E '$(SAN_EXCLUDE)')
	@cd $(BUILD) && $(SAN_ENV) LUMENO_TEST_APP=$(abspath $(SAN_BUILD))/lumeno ctest --output-on-failure -j $(JOBS) \
	  -L '^e2e_tests$$' $(if $(SAN_EXCLUDE),-E '$(SAN_EXCLUDE)')

check-sanitize-units: assets
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS='-O1 -g1' -DCMAKE_C_FLAGS='-O1 -g1' -DLUMENO_SANITIZE=ON \
	  -DLUMENO_GENERATE_ASSETS=OFF -DLUMENO_ASSET_DIR=$(abspath $(BUILD))/data >/dev/null
	@cmake --build $(SAN_BUILD) --target engine_tests common_tests -j $(JOBS)
	@cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) -L '^(engine|common)_tests$$'

# The random session under the sanitizers at every size of SOAK_SCREENS
# (LUMENO_SOAK_SCREEN: drawn every frame, no vertex far outside the screen),
# SOAK_SECONDS a scene; one log a size in $(SAN_BUILD)/soak-WxH.log.
soak: assets
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS='-O1 -g1' -DCMAKE_C_FLAGS='-O1 -g1' -DLUMENO_SANITIZE=ON \
	  -DLUMENO_GENERATE_ASSETS=OFF -DLUMENO_ASSET_DIR=$(abspath $(BUILD))/data >/dev/null
	@cmake --build $(SAN_BUILD) --target shell_tests -j $(JOBS)
	@cd $(SAN_BUILD) && fail=0; pids=; \
	  for s in $(SOAK_SCREENS); do \
	    $(SAN_ENV) SDL_VIDEODRIVER=dummy LUMENO_SOAK_SECONDS=$(SOAK_SECONDS) LUMENO_SOAK_SCREEN=$$s \
	      tests/shell_tests --gtest_filter='Soak.*' > soak-$$s.log 2>&1 & pids="$$pids $$!"; \
	  done; \
	  for p in $$pids; do wait $$p || fail=1; done; \
	  for s in $(SOAK_SCREENS); do \
	    echo "$$s: $$(grep 'soak: [0-9]* scenes' soak-$$s.log), $$(grep -c 'ERROR: \|runtime error' soak-$$s.log) sanitizer reports"; \
	  done; \
	  exit $$fail

fuzz:
	@sh scripts/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMENO_FUZZ=ON \
	  -DLUMENO_GENERATE_ASSETS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzz_table_raw fuzz_table_nested -j $(JOBS)
	@sh tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

web: assets
	@sh scripts/install-deps.sh web
	@JOBS=$(JOBS) sh scripts/web/build.sh $(WEB_BUILD) $(BUILD)

serve-web: web
	@/usr/bin/python3 scripts/web/serve.py $(WEB_BUILD)/www $(WEB_PORT)

test-web: build web
	@/usr/bin/python3 tests/web/run.py --native $(BUILD) --web $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
