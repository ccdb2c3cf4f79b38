// Test binaries link GTest::gtest_main through vm_testsupport; shared test
// fixtures live in this folder.
