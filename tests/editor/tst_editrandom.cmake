# The random edit run takes 10000 steps over a whole project: several minutes under the
# sanitizers on a loaded machine.
set_tests_properties(tst_editrandom PROPERTIES TIMEOUT 1500)
