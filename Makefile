# SPDX-License-Identifier: GPL-3.0-or-later
# Two commands for people: `make run` and `make test`. Everything else here serves them.
SHELL := /bin/bash
.DEFAULT_GOAL := run

BUILD      ?= build
ASAN_BUILD ?= $(BUILD)/asan
FUZZ_BUILD ?= $(BUILD)/fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX     ?= /usr/local

# Debian packages the build, the tests and the tools need.
PACKAGES := build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev \
	qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-charts-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev libxkbcommon-dev \
	libgtest-dev libgmock-dev googletest libbenchmark-dev liblz4-dev \
	fonts-liberation2 fonts-dejavu-core libxcb1-dev libxcb-damage0-dev libxext-dev \
	libespeak-ng-dev libespeak-ng1 espeak-ng-data espeak-ng \
	xvfb xdotool wmctrl openbox imagemagick x11-utils xauth pulseaudio pulseaudio-utils weston xwayland \
	desktop-file-utils appstream dpkg-dev file dbus-daemon lintian at-spi2-core python3-pyatspi orca

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Looked up when used: on a fresh machine it is installed only by the deps step.
CLANG_FORMAT = $$(command -v clang-format-14 || command -v clang-format || echo clang-format)
FORMAT_FILES = $(shell git ls-files -co --exclude-standard -- '*.cpp' '*.h' | grep -v '^build')

.PHONY: run test deps configure build format format-check unit tsan asan fuzz bench clean stress \
	install uninstall package

# Installs only what is missing, so a second run asks nothing of apt.
deps:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing: $$missing"; \
		$(SUDO) apt-get -o DPkg::Lock::Timeout=300 update -q && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get -o DPkg::Lock::Timeout=300 install -y -q $$missing; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./kvadrel

format: deps
	$(CLANG_FORMAT) -i $(FORMAT_FILES)

format-check: deps
	@$(CLANG_FORMAT) --dry-run --Werror $(FORMAT_FILES) && echo "Formatting: ok"

unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer; the end-to-end
# tests drive the normal build's program and are not repeated here.
asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) -LE e2e

TSAN_BUILD ?= $(BUILD)/tsan
$(TSAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_TSAN=ON

# The playback and speech threads under ThreadSanitizer: only the thread tests are built and run.
tsan: deps $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target request_queue_tests engine_tests director_tests speech_tests assistant_tests
	cd $(TSAN_BUILD) && ctest --output-on-failure -R '_tsan$$'

# The stress tests for at least STRESS_SECONDS seconds each under ThreadSanitizer; not part of
# `make test`.
STRESS_SECONDS ?= 30
stress: deps $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target engine_tests director_tests
	cd $(TSAN_BUILD) && KV_STRESS_SECONDS=$(STRESS_SECONDS) ctest --output-on-failure -j 2 -R '_stress$$'

test: format-check unit tsan asan

$(FUZZ_BUILD)/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Runs every fuzz target for FUZZ_SECONDS seconds each.
fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) cmake --build $(FUZZ_BUILD) --target fuzz-run

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes what an install into PREFIX put there: the files an install into a scratch folder
# makes, then the game's own data folder. Folders the game shares with others stay.
uninstall: build
	@scratch=$$(mktemp -d) && trap 'rm -rf "$$scratch"' EXIT && \
	cmake --install $(BUILD) --prefix "$$scratch" > /dev/null && \
	cd "$$scratch" && find . ! -type d | while read -r f; do rm -fv "$(PREFIX)/$${f#./}"; done && \
	find . -type d -name kvadrel | while read -r d; do rmdir -v "$(PREFIX)/$${d#./}" 2>/dev/null || true; done

# The Debian package, build/kvadrel_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target package

# The sound module lies beside the benchmarks, which load it; it is no program to run.
bench: build
	@for b in $(BUILD)/bench/bin/*; do if [[ -x "$$b" && "$$b" != *.so ]]; then "$$b"; fi; done

clean:
	rm -rf $(BUILD)
