void DSL(WORD W, BIT B) { (void)W; (void)B; }
