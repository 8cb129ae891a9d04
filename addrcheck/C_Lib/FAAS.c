void FAAS(WORD W, BIT B) { (void)W; (void)B; }
