# The random edit run takes 10000 steps over a whole project in one test function: several
# minutes under the sanitizers on a loaded machine, longer than QtTest's own watchdog allows.
set_tests_properties(tst_editrandom PROPERTIES TIMEOUT 1500)
set_property(TEST tst_editrandom APPEND PROPERTY ENVIRONMENT QTEST_FUNCTION_TIMEOUT=1450000)
