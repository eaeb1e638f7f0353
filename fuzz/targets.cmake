# Every file reader's fuzz target: qv_fuzz_target(NAME SOURCE LIBRARIES...). The fuzz preset
# builds each as a libFuzzer program (fuzz_NAME); the normal test build links the same
# sources into tests/fuzz's replay of the inputs kept under tests/data/fuzz/NAME.
