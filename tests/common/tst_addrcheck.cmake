# The binder test loads the library and its test variants from the bin directory, and is
# linked with its symbols exported so that a library without local binding would pick the
# program's operand record constructor.
if(TARGET tst_addrcheck_binder)
    set_target_properties(tst_addrcheck_binder PROPERTIES ENABLE_EXPORTS ON)
    if(TARGET addrcheck AND TARGET addrcheck_missing)
        add_dependencies(tst_addrcheck_binder
            addrcheck addrcheck_missing addrcheck_probe addrcheck_interposable)
        target_compile_definitions(tst_addrcheck_binder PRIVATE ADDRCHECK_BUILT=1)
    endif()
endif()
