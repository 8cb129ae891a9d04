# The random edit run takes its steps over a whole project in one test function. The release
# build runs the full 10000 steps; under the sanitizers each step costs ten times as much, so
# that build runs a quarter of them (a seeded run of any length: EDIT_STEPS, EDIT_SEED).
if(LADDER_SANITIZE OR LADDER_TSAN)
    set_property(TEST tst_editrandom APPEND PROPERTY ENVIRONMENT EDIT_STEPS=2500)
endif()
set_tests_properties(tst_editrandom PROPERTIES TIMEOUT 1500)
set_property(TEST tst_editrandom APPEND PROPERTY ENVIRONMENT QTEST_FUNCTION_TIMEOUT=1450000)
