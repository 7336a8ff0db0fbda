#!/bin/sh
# Builds the libraries of the web build with emscripten from the Debian
# sources that sources.sh unpacks, into $1 (build-web/libs): prefix/include
# and prefix/lib. SDL2 through its CMake (its configuration decides the
# drivers); the others are a handful of C files each, compiled directly with
# only what the app uses: Box2D, brotli's decoder and FreeType for the fonts
# (WOFF2 included), SDL2_ttf, SDL2_image (PNG and JPEG through its bundled
# stb_image), SDL2_mixer (WAV and MP3 through its bundled dr_mp3).
# One stamp per library holds what it was built from (this script, the
# package's version, the compiler's version): unchanged inputs, no rebuild.
set -e
top=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
[ -n "$out" ] || { echo "usage: libs.sh DIR" >&2; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
src=$out/src
prefix=$out/prefix
obj=$out/obj
jobs=${JOBS:-$(nproc)}
. "$top/scripts/web/env.sh"

sh "$top/scripts/web/sources.sh" "$src"
mkdir -p "$prefix/include/SDL2" "$prefix/lib" "$obj"

emver=$(emcc --version | head -1)
scripthash=$(cat "$0" | md5sum | cut -c1-12)
CFLAGS="-O3 -msimd128 -DNDEBUG"

# up_to_date NAME DSC: whether NAME's stamp matches its inputs (else prints why)
stamp_of() { printf '%s\n%s\n%s\n' "$scripthash" "$emver" "$(cat "$src"/$2_*.dsc | md5sum)"; }
up_to_date() {
  [ -f "$out/$1.stamp" ] && [ "$(cat "$out/$1.stamp")" = "$(stamp_of "$1" "$2")" ]
}
done_with() { stamp_of "$1" "$2" >"$out/$1.stamp"; }

# compile_all NAME "FLAGS" FILE...: objects in obj/NAME, archived as libNAME.a
compile_all() {
  name=$1; flags=$2; shift 2
  rm -rf "$obj/$name"; mkdir -p "$obj/$name"
  i=0
  for f in "$@"; do i=$((i + 1)); echo "$f $obj/$name/$i.o"; done |
    xargs -P "$jobs" -n 2 sh -c "emcc $CFLAGS $flags -c \"\$0\" -o \"\$1\"" 
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "$obj/$name"/*.o
}

t0=$(date +%s)
# --- SDL2: no threads (the browser build runs on the main thread), no GL
# (drawn in software onto the canvas), no joystick, haptics or sensors.
d=$src/libsdl2-2.26.5+dfsg
if ! up_to_date sdl2 libsdl2; then
  echo "web: SDL2"
  rm -rf "$obj/sdl2"
  emcmake cmake -S "$d" -B "$obj/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$CFLAGS" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_ATOMIC=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF \
    -DSDL_CCACHE=OFF -DSDL_ASSEMBLY=OFF -DSDL_LIBSAMPLERATE=OFF >"$out/sdl2.log" 2>&1 ||
    { tail -30 "$out/sdl2.log"; exit 1; }
  cmake --build "$obj/sdl2" -j "$jobs" >>"$out/sdl2.log" 2>&1 || { tail -30 "$out/sdl2.log"; exit 1; }
  cmake --install "$obj/sdl2" >>"$out/sdl2.log" 2>&1
  done_with sdl2 libsdl2
fi
t1=$(date +%s)

# --- Box2D
d=$src/box2d-2.4.1
if ! up_to_date box2d box2d; then
  echo "web: Box2D"
  CFLAGS="$CFLAGS -std=c++11" compile_all box2d "-I$d/include -I$d/src" $(find "$d/src" -name '*.cpp' | sort)
  rm -rf "$prefix/include/box2d"; cp -r "$d/include/box2d" "$prefix/include/"
  done_with box2d box2d
fi

# --- brotli's decoder (FreeType's WOFF2)
d=$src/brotli-1.0.9
if ! up_to_date brotli brotli; then
  echo "web: brotli"
  compile_all brotlidec "-I$d/c/include" "$d"/c/common/*.c "$d"/c/dec/*.c
  rm -rf "$prefix/include/brotli"; cp -r "$d/c/include/brotli" "$prefix/include/"
  done_with brotli brotli
fi

# --- FreeType: the modules for TrueType and OpenType fonts, WOFF2 through
# brotli; no zlib (WOFF 1), LZW, bzip2, PNG or HarfBuzz.
d=$src/freetype-2.12.1+dfsg
if ! up_to_date freetype freetype; then
  echo "web: FreeType"
  cfg=$obj/freetype-config
  rm -rf "$cfg"; mkdir -p "$cfg/freetype/config"
  cat >"$cfg/freetype/config/ftmodule.h" <<'MOD'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MOD
  # FreeType's own options, with brotli on.
  sed -e 's|^/\* *#define FT_CONFIG_OPTION_USE_BROTLI *\*/|#define FT_CONFIG_OPTION_USE_BROTLI|' \
      -e 's|^#define FT_CONFIG_OPTION_USE_LZW|/* no LZW */|' \
      -e 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* no zlib (WOFF 1) */|' \
      "$d/include/freetype/config/ftoption.h" >"$cfg/freetype/config/ftoption.h"
  grep -q '^#define FT_CONFIG_OPTION_USE_BROTLI' "$cfg/freetype/config/ftoption.h"
  fs=$d/src
  compile_all freetype "-DFT2_BUILD_LIBRARY -I$cfg -I$d/include -I$prefix/include" \
    $fs/base/ftsystem.c $fs/base/ftinit.c $fs/base/ftdebug.c $fs/base/ftbase.c $fs/base/ftbbox.c \
    $fs/base/ftglyph.c $fs/base/ftbitmap.c $fs/base/ftstroke.c $fs/base/ftsynth.c $fs/base/ftmm.c \
    $fs/autofit/autofit.c $fs/truetype/truetype.c $fs/cff/cff.c $fs/psaux/psaux.c \
    $fs/psnames/psnames.c $fs/pshinter/pshinter.c $fs/sfnt/sfnt.c $fs/smooth/smooth.c
  rm -rf "$prefix/include/freetype2"; mkdir -p "$prefix/include/freetype2"
  cp -r "$d/include/ft2build.h" "$d/include/freetype" "$prefix/include/freetype2/"
  cp "$cfg/freetype/config/ftmodule.h" "$cfg/freetype/config/ftoption.h" "$prefix/include/freetype2/freetype/config/"
  done_with freetype freetype
fi

sdlinc="-I$prefix/include/SDL2"
# --- SDL2_ttf
d=$src/libsdl2-ttf-2.20.1+dfsg
if ! up_to_date sdl2_ttf libsdl2-ttf; then
  echo "web: SDL2_ttf"
  compile_all SDL2_ttf "$sdlinc -I$prefix/include/freetype2" "$d/SDL_ttf.c"
  cp "$d/SDL_ttf.h" "$prefix/include/SDL2/"
  done_with sdl2_ttf libsdl2-ttf
fi

# --- SDL2_image: PNG and JPEG through stb_image
d=$src/libsdl2-image-2.6.3+dfsg
if ! up_to_date sdl2_image libsdl2-image; then
  echo "web: SDL2_image"
  compile_all SDL2_image "$sdlinc -DLOAD_PNG -DLOAD_JPG -DUSE_STBIMAGE -DLOAD_BMP" \
    "$d/IMG.c" "$d/IMG_png.c" "$d/IMG_jpg.c" "$d/IMG_stb.c" "$d/IMG_bmp.c" \
    "$d/IMG_avif.c" "$d/IMG_gif.c" "$d/IMG_jxl.c" "$d/IMG_lbm.c" "$d/IMG_pcx.c" "$d/IMG_pnm.c" \
    "$d/IMG_qoi.c" "$d/IMG_svg.c" "$d/IMG_tga.c" "$d/IMG_tif.c" "$d/IMG_webp.c" "$d/IMG_xcf.c" \
    "$d/IMG_xpm.c" "$d/IMG_xv.c" "$d/IMG_xxx.c"
  cp "$d/SDL_image.h" "$prefix/include/SDL2/"
  done_with sdl2_image libsdl2-image
fi

# --- SDL2_mixer: WAV and MP3 (dr_mp3)
d=$src/libsdl2-mixer-2.6.2+dfsg
if ! up_to_date sdl2_mixer libsdl2-mixer; then
  echo "web: SDL2_mixer"
  m=$d/src
  compile_all SDL2_mixer "$sdlinc -I$d/include -I$m -I$m/codecs -DMUSIC_WAV -DMUSIC_MP3_DRMP3" \
    $m/mixer.c $m/music.c $m/effect_position.c $m/effect_stereoreverse.c $m/effects_internal.c $m/utils.c \
    $m/codecs/load_aiff.c $m/codecs/load_voc.c $m/codecs/mp3utils.c $m/codecs/music_wav.c \
    $m/codecs/music_drmp3.c
  cp "$d/include/SDL_mixer.h" "$prefix/include/SDL2/"
  done_with sdl2_mixer libsdl2-mixer
fi

# --- nlohmann-json: Debian's headers (the same the native build uses)
if [ ! -f "$prefix/include/nlohmann/json.hpp" ] || [ /usr/include/nlohmann/json.hpp -nt "$prefix/include/nlohmann/json.hpp" ]; then
  rm -rf "$prefix/include/nlohmann"; cp -r /usr/include/nlohmann "$prefix/include/"
fi
t2=$(date +%s)
echo "web: libraries ready in $out/prefix (SDL2 $((t1 - t0)) s, the others $((t2 - t1)) s)"
