void NLO(WORD W, BIT B) { (void)W; (void)B; }
