# The soak: seeded games of the whole application on the headless platform, one process per core,
# with the board's invariants checked after every frame and the record after every game. The
# library holds all but main(), for the soak's own tests.
file(GLOB TG_SOAK_SRC CONFIGURE_DEPENDS tools/soak/*.cpp)
list(REMOVE_ITEM TG_SOAK_SRC ${PROJECT_SOURCE_DIR}/tools/soak/main.cpp)
tg_library(tg_soak ${TG_SOAK_SRC})
target_link_libraries(tg_soak PUBLIC tg_driver_lib)

add_executable(tigers-goats-soak tools/soak/main.cpp)
tg_target(tigers-goats-soak)
target_link_libraries(tigers-goats-soak PRIVATE tg_soak)

