#!/usr/bin/env bash
# Builds the C and C++ libraries of the browser build from Debian's own source packages, once.
#
# The sources come through `apt-get source` with a deb-src entry kept in a private apt folder,
# so the machine's apt setup and package lists stay untouched. Each library is built with
# emcmake into $WEB_DEPS (default build/web-deps) and installed into $WEB_DEPS/prefix; a stamp
# file per library makes a second run do nothing. Emscripten's own system-library cache lives in
# $WEB_DEPS/em-cache (EM_CACHE), never in the read-only system folder, and its "ports" are never
# used: they would download from elsewhere.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="${WEB_DEPS:-$root/build/web-deps}"
prefix="$deps/prefix"
jobs="${WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 4 ] && jobs=4
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
suite="${DEBIAN_SUITE:-bookworm}"
export EM_CACHE="$deps/em-cache"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$deps/src" "$prefix" "$EM_CACHE"

# Emscripten's installed cache holds the prebuilt sysroot headers; a private copy is writable.
if [ ! -f "$EM_CACHE/.seeded" ]; then
  if [ -d /usr/share/emscripten/cache ]; then cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"; fi
  touch "$EM_CACHE/.seeded"
fi

apt_dir="$deps/apt"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Dir::State::status=/var/lib/dpkg/status
  -o APT::Sandbox::User=root)

apt_update_once() {
  [ -f "$apt_dir/.updated" ] && return
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  cat > "$apt_dir/sources.list.d/debian-src.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get "${apt_opts[@]}" -q update >/dev/null
  touch "$apt_dir/.updated"
}

# fetch <source package>: unpacks it under $deps/src/<package> (once) and prints that folder.
fetch() {
  local pkg="$1" dir="$deps/src/$1"
  if [ ! -f "$dir/.unpacked" ]; then
    apt_update_once
    rm -rf "$dir" "$deps/src/dl-$pkg"
    mkdir -p "$deps/src/dl-$pkg"
    (cd "$deps/src/dl-$pkg" && apt-get "${apt_opts[@]}" -q source --download-only "$pkg" >/dev/null &&
      dpkg-source --no-check -x ./*.dsc "$dir" >/dev/null)
    rm -rf "$deps/src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# build <name> <source dir> [cmake options...]: emcmake configure, build and install, once.
build() {
  local name="$1" src="$2"; shift 2
  local stamp="$deps/$name.stamp"
  [ -f "$stamp" ] && return
  echo "web deps: building $name"
  emcmake cmake -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$deps/build-$name" -j "$jobs" >/dev/null
  cmake --install "$deps/build-$name" >/dev/null
  touch "$stamp"
}

sdl="$(fetch libsdl2)"
build sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_VIDEO=OFF -DSDL_RENDER=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_FILESYSTEM=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

mixer="$(fetch libsdl2-mixer)"
build sdl2-mixer "$mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"

# Bullet with WebAssembly SIMD: the compiler vectorises its vector and solver loops (Bullet's own
# SIMD code is for x86 and ARM only). PC5's frames take about 7 % less (docs/benchmarks.md);
# the page tells a browser without WebAssembly SIMD so before it downloads the game.
bullet="$(fetch bullet)"
build bullet-simd128 "$bullet" -DCMAKE_C_FLAGS=-msimd128 -DCMAKE_CXX_FLAGS=-msimd128 -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET3=OFF \
  -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF

# Vectorised, one file of Bullet gives different last bits: the convex closest-point search
# (btGjkPairDetector.cpp), which tumbling rubber bands then amplify into a different fall. It is
# compiled again without SIMD and put in the library in place of the vectorised one, so the page
# steps exactly the world the desktop steps (given the same maths library: bench/web_play_bench).
gjk_stamp="$deps/bullet-gjk-scalar.stamp"
if [ ! -f "$gjk_stamp" ] || [ "$deps/bullet-simd128.stamp" -nt "$gjk_stamp" ]; then
  echo "web deps: Bullet's closest-point search without SIMD"
  gjk="$(ninja -C "$deps/build-bullet-simd128" -t commands BulletCollision | grep -F '/btGjkPairDetector.cpp.o -c ')"
  [ -n "$gjk" ] || { echo "web deps: no compile command for btGjkPairDetector.cpp" >&2; exit 1; }
  (cd "$deps/build-bullet-simd128" && eval "${gjk//-msimd128/}")
  emar r "$prefix/lib/libBulletCollision.a" \
    "$deps/build-bullet-simd128/src/BulletCollision/CMakeFiles/BulletCollision.dir/NarrowPhaseCollision/btGjkPairDetector.cpp.o"
  touch "$gjk_stamp"
fi

# zlib for libspng; both and libjpeg-turbo decode the pictures that come from the network.
# zlib's CMake file wants Windows resources Debian's tree leaves out: its C files are compiled
# directly.
zlib="$(fetch zlib)"
if [ ! -f "$deps/zlib.stamp" ]; then
  echo "web deps: building zlib"
  mkdir -p "$deps/build-zlib" "$prefix/include" "$prefix/lib"
  cp "$zlib/zconf.h.in" "$deps/build-zlib/zconf.h"
  objects=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$zlib/$c.c" -o "$deps/build-zlib/$c.o" -DHAVE_UNISTD_H -I"$deps/build-zlib"
    objects+=("$deps/build-zlib/$c.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$zlib/zlib.h" "$deps/build-zlib/zconf.h" "$prefix/include/"
  touch "$deps/zlib.stamp"
fi
# libspng is one C file; its CMake file looks for zlib the desktop way.
spng="$(fetch libspng)"
if [ ! -f "$deps/spng.stamp" ]; then
  echo "web deps: building spng"
  mkdir -p "$deps/build-spng"
  emcc -O2 -c "$spng/spng/spng.c" -o "$deps/build-spng/spng.o" -DSPNG_STATIC -I"$prefix/include"
  emar rcs "$prefix/lib/libspng_static.a" "$deps/build-spng/spng.o"
  cp "$spng/spng/spng.h" "$prefix/include/"
  touch "$deps/spng.stamp"
fi
jpeg="$(fetch libjpeg-turbo)"
build jpeg "$jpeg" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=0 -DWITH_TURBOJPEG=0 -DWITH_JAVA=0 \
  -DREQUIRE_SIMD=0 -DSIZE_T=4 -DHAVE_SIZE_T=TRUE  # emcmake cannot run the size check

pugixml="$(fetch pugixml)"
build pugixml "$pugixml" -DPUGIXML_BUILD_TESTS=OFF

# SQLite: Debian ships its full source tree; the amalgamation (one sqlite3.c) is generated by the
# tree's own makefile with the native compiler and tclsh, then compiled once with emcc. No
# threads in the page, no extension loading; the store's file lives on emscripten's file system.
# Exclusive locking by default: one connection owns the file (one tab holds the store), so
# write-ahead logging keeps its index in memory and needs no shared-memory file.
sqlite="$(fetch sqlite3)"
if [ ! -f "$deps/sqlite3.stamp" ]; then
  echo "web deps: building sqlite3"
  gen="$deps/build-sqlite3"
  mkdir -p "$gen" "$prefix/include" "$prefix/lib"
  (cd "$gen" && "$sqlite/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  emcc -O2 -c "$gen/sqlite3.c" -o "$gen/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_DEFAULT_LOCKING_MODE=1
  emar rcs "$prefix/lib/libsqlite3.a" "$gen/sqlite3.o"
  cp "$gen/sqlite3.h" "$gen/sqlite3ext.h" "$prefix/include/"
  touch "$deps/sqlite3.stamp"
fi
echo "web deps: ready in $prefix"
