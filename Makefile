# The two set-up commands of the README. Both install what they need first.
.PHONY: run test deps release asan bench bench-all check-long clean

deps:
	./scripts/install-deps.sh

release: deps
	cmake --preset release
	cmake --build --preset release

asan: deps
	cmake --preset asan
	cmake --build --preset asan

run: release
	./build/release/game/tidepool $(ARGS)

# The sanitizer build and its tests, and the release game for the checks that run it.
test: asan release
	ctest --preset asan

bench: deps
	cmake --preset release -DTIDEPOOL_BENCH=ON
	cmake --build --preset release

# Every benchmark, one table of ratios (also written to build/release/bench-results.json).
bench-all: deps
	python3 bench/run_all.py

# The long modes of the whole-game robustness drivers, on the sanitizer build.
check-long: asan
	python3 tests/scripts/hostile_saves.py build/asan/game/tidepool --long
	python3 tests/scripts/bad_content.py build/asan/game/tidepool assets/content --long
	python3 tests/scripts/crash_restart.py build/asan/game/tidepool --long
	python3 tests/scripts/monkey.py build/asan/game/tidepool --long
	python3 tests/scripts/clock_moves.py build/asan/game/tidepool --long
	python3 tests/scripts/earnings_kept.py build/asan/game/tidepool --long
	python3 tests/scripts/exits.py build/asan/game/tidepool --long
	python3 tests/scripts/save_environment.py build/asan/game/tidepool --long

clean:
	rm -rf build
