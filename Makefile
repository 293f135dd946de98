# The two set-up commands of the README. Both install what they need first.
.PHONY: run test deps release asan bench clean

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

test: asan
	ctest --preset asan

bench: deps
	cmake --preset release -DTIDEPOOL_BENCH=ON
	cmake --build --preset release

clean:
	rm -rf build
