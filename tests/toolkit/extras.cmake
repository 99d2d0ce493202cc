# heap_watch.cpp stands between the toolkit and the host's memory routines.
target_link_options(toolkit_tests PRIVATE LINKER:--wrap=CryptoAllocate,--wrap=CryptoResize,--wrap=CryptoFree)

# libcrypto offers RC2, RC4 and a bare SHA-1 compression only through its old interfaces.
target_compile_definitions(toolkit_tests PRIVATE OPENSSL_SUPPRESS_DEPRECATED)
