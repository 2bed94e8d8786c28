# Set-up, build, demo and tests on a Debian 12 machine.
#   make demo   installs what is missing, builds, renders the bundled demo to out/
#   make test   installs what is missing, builds three times (optimised, with
#               AddressSanitizer + UndefinedBehaviorSanitizer, and with
#               ThreadSanitizer) and runs the suite

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PACKAGES := build-essential cmake pkg-config g++-multilib clang libclang-rt-14-dev \
	libagg-dev libexpat1-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libpng-dev libjpeg62-turbo-dev libgif-dev zlib1g-dev \
	fonts-dejavu-core fonts-dejavu-extra fonts-ebgaramond libgtest-dev libgmock-dev libbenchmark-dev locales librsvg2-bin \
	libopenimageio-dev openimageio-tools python3-openimageio

BUILD := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
FUZZ_BUILD := build-fuzz

.PHONY: all deps build build-asan build-tsan demo docs-picture test test-release test-asan test-tsan test-allocation-sweep fuzz bench install clean

all: build

# Installs only what is missing, so a prepared machine skips apt entirely.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
	@# A locale with a decimal comma, for the tests that prove numbers ignore it.
	@if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$$'; then \
	  $(SUDO) sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen && $(SUDO) locale-gen; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORLIN_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORLIN_TSAN=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS)

# The bundled tile as a flat texture (level 10, 1024 x 1024) and as a ground
# plane seen in perspective.
DEMO := examples/tiles.svg
EXTRA_DEMOS := gradients lettering shadows diagram
demo: build
	mkdir -p out
	$(BUILD)/bin/dorlin-host render $(DEMO) -o out/tiles.png --level 10
	$(BUILD)/bin/dorlin-host scene $(DEMO) -o out/tiles-scene.png
	@# A checkerboard ground plane, plain and through a wrapper that opts it
	@# into the anisotropic filter: moire near the horizon against none.
	$(BUILD)/bin/dorlin-host scene examples/checkerboard.svg -o out/scene.png
	$(BUILD)/bin/dorlin-host scene examples/checkerboard-aniso.xml -o out/scene-aniso.png
	@# A dive from the whole tile to level 24 onto the edge of the red disc
	@# in the top left corner, one PNG per frame: out/dive-000.png ...
	$(BUILD)/bin/dorlin-host scene $(DEMO) -o out/dive.png --zoom-into -0.823223305,0.823223305 \
	  --frames 8 --width 192 --height 192
	@# The other examples: gradients and patterns, lettering, shadows and masks,
	@# a diagram with arrow markers.
	@for f in $(EXTRA_DEMOS); do \
	  $(BUILD)/bin/dorlin-host render examples/$$f.svg -o out/$$f.png --level 10 || exit 1; \
	done
	@# A wrapper that reads the tile document and repaints two elements.
	$(BUILD)/bin/dorlin-host render examples/recoloured.xml -o out/recoloured.png --level 10
	@# The tile document read by OpenImageIO through the format module, at level 10.
	OIIO_LIBRARY_PATH=$(BUILD)/lib/dorlin/imageio oiiotool --iconfig dorlin:maxlevel 10 $(DEMO) --selectmip 0 -o out/tiles-oiio.png
	@echo "demo: out/tiles.png out/tiles-scene.png out/scene.png out/scene-aniso.png out/dive-000.png..out/dive-007.png $(EXTRA_DEMOS:%=out/%.png) out/recoloured.png out/tiles-oiio.png"

# The picture at the top of the README: the demo tile, sampled through the
# plug-in at a small size (each pixel's footprint picks the level), kept
# under docs/ in the repository.
DOCS_PICTURE_SIZE := 320
docs-picture: build
	$(BUILD)/bin/dorlin-host render $(DEMO) -o docs/tiles.png --size $(DOCS_PICTURE_SIZE)

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Every test but one, not only those that start threads: it keeps the
# instrumented plug-in module (dlopen()ed by the host and some tests) loading
# cleanly. The tile reference is left out: it draws every reference document,
# hostile ones included, level by level on the test's own thread, and its
# pixels are checked in the other two builds; instrumented, it alone would
# outgrow a CI stage. The second stack of a lock-order report names where the
# other lock was taken.
test-tsan: build-tsan
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp \
	  ctest --output-on-failure -j $(JOBS) -E '^tile_reference\.'

# Each allocation of a small document's load and first tile fails in turn, under
# AddressSanitizer with leak checking: every run must end with the
# system-error report and leave the heap sound. Well under a minute.
test-allocation-sweep: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -L allocation_sweep

test: test-release test-asan test-tsan test-allocation-sweep fuzz

# Each fuzz target runs for a few seconds from its seed corpus, with the
# tests' font configuration. The seed is
# fixed so that a test run explores the same inputs each time; set
# FUZZ_SEED=0 for a fresh one, FUZZ_SECONDS for a longer run.
FUZZ_SECONDS ?= 5
FUZZ_SEED ?= 1
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDORLIN_FUZZ=ON -DDORLIN_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@for t in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	  [ -x "$$t" ] || continue; \
	  name=$$(basename $$t); corpus=tests/fuzz/corpus/$${name#fuzz_}; \
	  dict=tests/fuzz/$${name#fuzz_}.dict; dict_option=; \
	  [ -f $$dict ] && dict_option=-dict=$$dict; \
	  echo "$$name ($(FUZZ_SECONDS) s)"; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  FONTCONFIG_FILE=$(CURDIR)/$(FUZZ_BUILD)/fonts/fonts.conf $$t -max_total_time=$(FUZZ_SECONDS) -seed=$(FUZZ_SEED) -print_final_stats=0 $$dict_option $(FUZZ_BUILD)/corpus/$$name $$corpus \
	    2>$(FUZZ_BUILD)/$$name.log || { tail -50 $(FUZZ_BUILD)/$$name.log; exit 1; }; \
	done

bench: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DDORLIN_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) out
