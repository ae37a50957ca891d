# SPDX-License-Identifier: GPL-3.0-or-later
# kv_actorwriter: the actor library writer of our tools and tests. It draws on the format
# records and the compressor of kv_actor_format, so what one writes the other reads by the same
# rules. This folder's CMakeLists.txt and the fuzz project (whose seeds it writes) both include
# this file, so its sources are listed once.
block(SCOPE_FOR VARIABLES)
  set(sources
    ActorDescription.h
    TPeDllBuilder.cpp TPeDllBuilder.h
    TResourceTreeBuilder.cpp TResourceTreeBuilder.h
    TActorLibraryWriter.cpp TActorLibraryWriter.h
    WaveFile.cpp WaveFile.h
    SampleActor.cpp SampleActor.h)
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH include)
  add_library(kv_actorwriter STATIC ${sources})
  target_include_directories(kv_actorwriter PUBLIC ${include})
  target_link_libraries(kv_actorwriter PUBLIC kv_actor_format Qt6::Core Qt6::Gui)
endblock()
