#!/usr/bin/env bash
# Builds the libraries of the browser build with emscripten from the Debian sources that sources.sh unpacked in
# $1/src, into the prefix $1/prefix (include/, lib/, and the small CMake and pkg-config files the game's
# find_package calls read). Each library is built once: a stamp in $1/stamps keeps it until its source changes.
# No threads anywhere: the browser build runs on the page's main thread.
set -euo pipefail
cache=$(realpath -m "$1")
jobs=${2:-2}
src=$cache/src
prefix=$cache/prefix
stamps=$cache/stamps
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/lib/cmake" "$stamps"
export NODE_PATH=/usr/share/nodejs
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cflags=(-O2)

# done NAME: whether NAME was built from the source now unpacked.
done_() { [ -e "$stamps/$1" ] && [ "$stamps/$1" -nt "$src/$2/.unpacked" ]; }
stamp() { touch "$stamps/$1"; echo "web: built $1"; }

# emcc_lib NAME OUT.a FLAGS... -- SOURCES...: compiles each source (in parallel) and archives them.
emcc_lib() {
  local name=$1 out=$2; shift 2
  local flags=() files=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  files=("$@")
  local obj=$cache/obj/$name
  rm -rf "$obj" && mkdir -p "$obj"
  printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
    'f="$1"; shift; o="'"$obj"'/$(echo "$f" | tr / _).o"; case "$f" in *.c) c=emcc;; *) c=em++;; esac; $c "$@" -c "$f" -o "$o"' \
    _ {} "${cflags[@]}" "${flags[@]}"
  emar rcs "$prefix/lib/$out" "$obj"/*.o
}

if ! done_ zlib zlib; then
  z=$src/zlib
  emcc_lib zlib libz.a -DHAVE_UNISTD_H -DHAVE_STDARG_H -- $(ls "$z"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c)
  cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
  stamp zlib
fi

if ! done_ libpng libpng1.6; then
  p=$src/libpng1.6
  cp "$p/scripts/pnglibconf.h.prebuilt" "$p/pnglibconf.h"
  emcc_lib libpng libpng16.a -I"$prefix/include" -I"$p" -DPNG_ARM_NEON_OPT=0 -- \
    $(ls "$p"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c)
  ln -sf libpng16.a "$prefix/lib/libpng.a"
  cp "$p/png.h" "$p/pngconf.h" "$p/pnglibconf.h" "$prefix/include/"
  stamp libpng
fi

if ! done_ sqlite sqlite3; then
  # The single-file amalgamation, made with the host's compiler and tclsh, then compiled without threads.
  s=$src/sqlite3
  mkdir -p "$cache/obj/sqlite-host"
  if [ ! -e "$cache/obj/sqlite-host/sqlite3.c" ]; then
    (cd "$cache/obj/sqlite-host" && "$s/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  fi
  emcc_lib sqlite libsqlite3.a -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -- \
    "$cache/obj/sqlite-host/sqlite3.c"
  cp "$cache/obj/sqlite-host/sqlite3.h" "$cache/obj/sqlite-host/sqlite3ext.h" "$prefix/include/"
  stamp sqlite
fi

if ! done_ bullet bullet; then
  # Bullet's three unity files, single precision.
  b=$src/bullet/src
  emcc_lib bullet libBulletAll.a -I"$b" -fno-exceptions -- \
    "$b/btLinearMathAll.cpp" "$b/btBulletCollisionAll.cpp" "$b/btBulletDynamicsAll.cpp"
  rm -rf "$prefix/include/bullet" && mkdir -p "$prefix/include/bullet"
  (cd "$b" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  cat > "$prefix/lib/pkgconfig/bullet.pc" <<PC
prefix=$prefix
Name: bullet
Description: Bullet physics, built for the browser
Version: 3.24
Cflags: -I\${prefix}/include/bullet
Libs: -L\${prefix}/lib -lBulletAll
PC
  stamp bullet
fi

if ! done_ recast recastnavigation; then
  r=$src/recastnavigation
  emcc_lib recast libRecast.a -I"$r/Recast/Include" -- $(ls "$r"/Recast/Source/*.cpp)
  emcc_lib detour libDetour.a -I"$r/Detour/Include" -- $(ls "$r"/Detour/Source/*.cpp)
  emcc_lib detourcrowd libDetourCrowd.a -I"$r/Detour/Include" -I"$r/DetourCrowd/Include" -- $(ls "$r"/DetourCrowd/Source/*.cpp)
  mkdir -p "$prefix/include/recastnavigation"
  cp "$r"/Recast/Include/*.h "$r"/Detour/Include/*.h "$r"/DetourCrowd/Include/*.h "$prefix/include/recastnavigation/"
  stamp recast
fi

if ! done_ freetype freetype; then
  rm -rf "$cache/obj/freetype" && mkdir -p "$cache/obj/freetype"
  cmake -S "$src/freetype" -B "$cache/obj/freetype" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    >/dev/null
  cmake --build "$cache/obj/freetype" -j"$jobs" >/dev/null
  cmake --install "$cache/obj/freetype" >/dev/null
  stamp freetype
fi

if ! done_ sdl2 libsdl2; then
  rm -rf "$cache/obj/sdl2" && mkdir -p "$cache/obj/sdl2"
  cmake -S "$src/libsdl2" -B "$cache/obj/sdl2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >/dev/null
  cmake --build "$cache/obj/sdl2" -j"$jobs" >/dev/null
  cmake --install "$cache/obj/sdl2" >/dev/null
  stamp sdl2
fi

if ! done_ tinygltf tinygltf; then
  # tinygltf with the stb image readers from libstb's source and the json header of the game's own build.
  t=$src/tinygltf
  cp "$src/libstb/stb_image.h" "$src/libstb/stb_image_write.h" "$prefix/include/"
  mkdir -p "$prefix/include/nlohmann" && cp -r /usr/include/nlohmann/. "$prefix/include/nlohmann/"
  cp "$t/tiny_gltf.h" "$prefix/include/"
  # The image readers' code itself, once (libstb's headers carry it behind these switches).
  mkdir -p "$cache/obj"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb_image.h"\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n' > "$cache/obj/stb.cpp"
  emcc_lib tinygltf libtinygltf.a -std=c++17 -fexceptions -I"$prefix/include" -DTINYGLTF_USE_CPP14 \
    -DTINYGLTF_NO_INCLUDE_JSON -DTINYGLTF_NO_INCLUDE_STB_IMAGE -DTINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE \
    -include nlohmann/json.hpp -include stb_image.h -include stb_image_write.h -- "$t/tiny_gltf.cc" "$cache/obj/stb.cpp"
  mkdir -p "$prefix/lib/cmake/TinyGLTF"
  cat > "$prefix/lib/cmake/TinyGLTF/TinyGLTFConfig.cmake" <<CM
add_library(TinyGLTF::TinyGLTF STATIC IMPORTED)
set_target_properties(TinyGLTF::TinyGLTF PROPERTIES IMPORTED_LOCATION "$prefix/lib/libtinygltf.a"
  INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
CM
  stamp tinygltf
fi

if [ ! -e "$stamps/json" ]; then
  # nlohmann-json is headers only: the machine's own copy, with a config file that points into the prefix.
  mkdir -p "$prefix/include/nlohmann" "$prefix/lib/cmake/nlohmann_json"
  cp -r /usr/include/nlohmann/. "$prefix/include/nlohmann/"
  cat > "$prefix/lib/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<CM
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
CM
  printf 'set(PACKAGE_VERSION 3.11.2)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n' \
    > "$prefix/lib/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake"
  stamp json
fi

if [ ! -e "$stamps/gtest" ]; then
  # GoogleTest from the source libgtest-dev ships, without threads.
  rm -rf "$cache/obj/gtest" && mkdir -p "$cache/obj/gtest"
  cmake -S /usr/src/googletest -B "$cache/obj/gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=ON \
    -DCMAKE_CXX_FLAGS=-fexceptions >/dev/null
  cmake --build "$cache/obj/gtest" -j"$jobs" >/dev/null
  cmake --install "$cache/obj/gtest" >/dev/null
  stamp gtest
fi

if [ ! -e "$stamps/glheaders" ]; then
  # The GL entry point types the game's loader names (the machine's own header: types and constants only).
  mkdir -p "$prefix/include/GL"
  cp /usr/include/GL/glcorearb.h "$prefix/include/GL/"
  stamp glheaders
fi
