# What the libraries stand on. packages.txt names the Debian packages that provide it.

find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Graphics REQUIRED IMPORTED_TARGET pixman-1 cairo pangocairo)
