# Lumeno Playground: the two commands a developer needs.
#   make run    installs what is missing, builds, generates assets, starts the app
#   make test   the same, then runs the whole test suite
#   make install PREFIX=DIR   installs the app (default /usr/local)
#   make deb    the Debian package (build/lumeno_*.deb)
BUILD ?= build
PREFIX ?= /usr/local
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build assets run test bench contact-sheet screenshots install deb clean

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

clean:
	rm -rf $(BUILD)
