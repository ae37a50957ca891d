# SPDX-License-Identifier: GPL-3.0-or-later
# kv_actor_format: what reads the actor library file (the bounds-checked reader, LZRW1-KH, the
# PE image, the module and the animation data), on Qt Core and Gui alone. This folder's
# CMakeLists.txt and the fuzz project both include this file, so its sources are listed once.
# The platform headers it uses (ByteOrder.h) are header-only, so it links nothing of ours.
block(SCOPE_FOR VARIABLES)
  set(sources
    LittleEndian.h
    TByteReader.cpp TByteReader.h
    Lzrw1KH.cpp Lzrw1KH.h
    ELzrw1KHCompressor.h
    TLzrw1KHCompressor.cpp TLzrw1KHCompressor.h
    PeFormat.h
    TPeImage.cpp TPeImage.h
    ActorRecords.h
    TActorModule.cpp TActorModule.h
    TAnimationData.cpp TAnimationData.h
    DecodeAnimation.cpp DecodeAnimation.h)
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH include)
  add_library(kv_actor_format STATIC ${sources})
  target_include_directories(kv_actor_format PUBLIC ${include})
  target_link_libraries(kv_actor_format PUBLIC Qt6::Core Qt6::Gui)
endblock()
