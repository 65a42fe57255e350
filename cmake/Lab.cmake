# The balance lab: whole games between the tigers' levels and the goat players on the turn-level
# model, on every core, written out as tables and charts. The library holds all but main(), for
# the lab's tests.
find_package(Threads REQUIRED)

file(GLOB TG_LAB_SRC CONFIGURE_DEPENDS tools/lab/*.cpp)
list(REMOVE_ITEM TG_LAB_SRC ${PROJECT_SOURCE_DIR}/tools/lab/main.cpp)
tg_library(tg_lab ${TG_LAB_SRC})
target_link_libraries(tg_lab PUBLIC tg_engine tg_cli Threads::Threads)
target_compile_definitions(tg_lab PRIVATE TG_VERSION="${PROJECT_VERSION}")

add_executable(tigers-goats-lab tools/lab/main.cpp)
tg_target(tigers-goats-lab)
target_link_libraries(tigers-goats-lab PRIVATE tg_lab)
