# The JNI header as the target Jni::Headers. Nothing is linked: the Java VM loads the library, not the reverse.
find_package(Java 17 REQUIRED COMPONENTS Development)
file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac)
cmake_path(GET javac PARENT_PATH jdk_programs)
find_path(JNI_INCLUDE_DIR jni.h HINTS ${jdk_programs}/../include REQUIRED)

add_library(Jni::Headers INTERFACE IMPORTED GLOBAL)
target_include_directories(Jni::Headers INTERFACE ${JNI_INCLUDE_DIR} ${JNI_INCLUDE_DIR}/linux)
